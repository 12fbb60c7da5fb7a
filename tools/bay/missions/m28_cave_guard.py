"""Mission 28, the cave guard: past the outer line, the wizard's apprentices
float at the cave mouth and two spell-casting wizards with their spiders hold
the cave itself. Sharks, spiders and wizards count; seven of them."""
import math

from bay.campaign import Mission
from bay.place import CAVE, CAVE_YAW, ground

CASTER = [{"component": "StatusC", "maxHealth": 220, "health": 220, "atk": 8, "def": 6}]
SPIDER = [{"component": "StatusC", "maxHealth": 180, "health": 180, "atk": 11, "def": 5}]


def before_cave(ahead, side, above):
    """A point `ahead` of the cave mouth and `side` across it, `above` the floor."""
    a = math.radians(CAVE_YAW)
    x = CAVE[0] + math.sin(a) * ahead + math.cos(a) * side
    z = CAVE[1] + math.cos(a) * ahead - math.sin(a) * side
    return (round(x, 2), round(ground(x, z) + above, 2), round(z, 2))


def build():
    # The three apprentices at the mouth (Creatures/Wizard_0..2) belong to the
    # bay and count as well: 3 of them + 4 guards of the level.
    m = Mission("CaveGuard", "Storm the wizard's cave: defeat 7 of his guards.",
                start=before_cave(36, 0, 5), yaw=CAVE_YAW + 180, kills=7, time=45)
    facing = CAVE_YAW
    for i, side in enumerate((-3, 3)):
        m.prefab("WizardCaster", "Guard_Wizard_%d" % (i + 1), before_cave(1, side, 3), yaw=facing, overrides=CASTER)
    for i, (ahead, side) in enumerate(((5, 0), (-3, 0))):
        m.prefab("SpiderHunter", "Guard_Spider_%d" % (i + 1), before_cave(ahead, side, 1.6), yaw=facing, overrides=SPIDER)
    return m
