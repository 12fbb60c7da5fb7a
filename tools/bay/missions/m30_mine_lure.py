"""Mission 30, the mine lure: a line of drifting sea mines south of the start
is primed to go off at anything tagged as a creature, not at the shark. Three
tough hunters give chase: swim down the line of mines and let them follow
you in. Each mine that catches a hunter counts as a checkpoint (the rule of
this mission: the blast is spent on the count, not on the hunter)."""
from bay.campaign import Mission

HUNTER = [{"component": "StatusC", "maxHealth": 400, "health": 400, "atk": 8, "def": 6},
          {"component": "AiSwimC", "detectRange": 20, "lostSight": 90}]
PRIMED_FOR_HUNTERS = [{"component": "CollideAndKill", "TargetTag": "Enemy"}]
# Marked on the minimap, so the line can be found and followed.
MINE_MARKER = [{"name": "Marker", "components": [{"type": "MapMarker", "markerColor": [1, 0.8, 0.1, 1]}]}]
DEPTH = 4.0  # the line of mines runs level, at the hunters' depth


def build():
    m = Mission("MineLure", "Lure the hunters into the mines: 5 blasts!", start=(0, DEPTH, -30), yaw=180,
                checkpoints=5, time=40)
    for i, (x, z) in enumerate(((0, -20), (-2.5, -16), (2.5, -16))):
        m.prefab("HunterShark", "Hunter_%d" % (i + 1), (x, DEPTH, z), yaw=180, overrides=HUNTER)
    for i in range(6):
        m.prefab("SeaMine", "Mine_%d" % (i + 1), (0, DEPTH, -48 - 12 * i), overrides=PRIMED_FOR_HUNTERS,
                 children=MINE_MARKER)
    return m
