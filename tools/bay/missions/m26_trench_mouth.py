"""Mission 26, the battle of the trench mouth: the biggest fight of the middle
campaign. Hunting sharks, sea spiders and harpoon divers gather in the deep
channel north of the trench arch. Any ten kills win before the time runs out."""
from bay.campaign import Mission
from bay.place import ground

HUNTER = [{"component": "StatusC", "maxHealth": 170, "health": 170, "atk": 7, "def": 4}]
SPIDER = [{"component": "StatusC", "maxHealth": 150, "health": 150, "atk": 7, "def": 4}]
DIVER = [{"component": "StatusC", "maxHealth": 100, "health": 100, "atk": 4, "def": 3}]


def deep(x, z, above):
    return (x, ground(x, z) + above, z)


def build():
    m = Mission("TrenchMouth", "Win the battle of the trench mouth: 10 kills!", start=deep(-64, 60, 12), yaw=200,
                kills=10, time=60)
    for i, (x, z) in enumerate(((-72, 42), (-78, 34), (-70, 30), (-80, 27))):
        m.prefab("HunterShark", "Hunter_%d" % (i + 1), deep(x, z, 8), yaw=20, overrides=HUNTER)
    for i, (x, z) in enumerate(((-74, 37), (-76, 29), (-72, 25))):
        m.prefab("SpiderHunter", "Spider_%d" % (i + 1), deep(x, z, 2.5), yaw=20, overrides=SPIDER)
    for i, (x, z) in enumerate(((-68, 35), (-82, 35), (-76, 24))):
        m.prefab("HarpoonDiver", "Diver_%d" % (i + 1), deep(x, z, 10), yaw=20, overrides=DIVER)
    return m
