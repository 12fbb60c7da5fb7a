"""Mission 27, the wizard's outer guard: the wizard of the cave keeps a line
of sharks and sea spiders on the sand in front of his cave, with harpoon
divers for hire. Only sharks, spiders and wizards count as kills here, so
the divers are best dodged."""
from bay.campaign import Mission
from bay.missions.set_pieces import before_cave
from bay.place import CAVE_YAW

SHARK = [{"component": "StatusC", "maxHealth": 190, "health": 190, "atk": 11, "def": 5}]
SPIDER = [{"component": "StatusC", "maxHealth": 170, "health": 170, "atk": 11, "def": 5}]
DIVER = [{"component": "StatusC", "maxHealth": 100, "health": 100, "atk": 9, "def": 3}]


def build():
    m = Mission("OuterGuard", "Break the wizard's guard: defeat 6 of his sharks and spiders.",
                start=before_cave(55, 0, 6), yaw=CAVE_YAW + 180, kills=6, time=50)
    facing = CAVE_YAW
    for i, (ahead, side) in enumerate(((34, 0), (30, -7), (28, 7))):
        m.prefab("HunterShark", "Guard_Shark_%d" % (i + 1), before_cave(ahead, side, 5), yaw=facing, overrides=SHARK)
    for i, (ahead, side) in enumerate(((26, 0), (24, -5), (24, 5))):
        m.prefab("SpiderHunter", "Guard_Spider_%d" % (i + 1), before_cave(ahead, side, 2), yaw=facing, overrides=SPIDER)
    for i, (ahead, side) in enumerate(((32, -12), (32, 12))):
        m.prefab("HarpoonDiver", "Diver_%d" % (i + 1), before_cave(ahead, side, 7), yaw=facing, overrides=DIVER)
    return m
