"""Mission 25, the feeding frenzy: out in the open water south of the start a
school of fish draws a pack of hunters. The shark must eat its fill and
fight the pack off at once: four fish and four kills (any name), timed."""
from bay.campaign import Mission
from bay.place import swim_height

HUNTER = [{"component": "StatusC", "maxHealth": 160, "health": 160, "atk": 10, "def": 4}]
CALM_FISH = [{"component": "MyPatrollingAIScript", "idleDuration": 3, "speed": 1}]


def build():
    m = Mission("FeedingFrenzy", "Eat 4 fish and bite 4 hunters in the feeding frenzy.", start=(10, 3, -40), yaw=180,
                kills=4, eats=4, time=100)
    for i, (x, z) in enumerate(((8, -52), (14, -58), (4, -64), (12, -70))):
        m.prefab("Fish", "Fish_%d" % (i + 1), (x, swim_height(x, z, 3), z), yaw=90 * i, overrides=CALM_FISH)
    for i, (x, z) in enumerate(((-4, -60), (22, -62), (0, -76), (20, -80))):
        m.prefab("HunterShark", "Hunter_%d" % (i + 1), (x, swim_height(x, z, 4), z), yaw=0, overrides=HUNTER)
    return m
