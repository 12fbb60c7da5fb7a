"""Mission 28, the cave guard: past the outer line, the wizard's apprentices
float at the cave mouth and two spell-casting wizards with their spiders hold
the cave itself. Sharks, spiders and wizards count; seven of them."""
from bay.campaign import Mission
from bay.missions.set_pieces import before_cave
from bay.place import CAVE_YAW

CASTER = [{"component": "StatusC", "maxHealth": 220, "health": 220, "atk": 8, "def": 6}]
SPIDER = [{"component": "StatusC", "maxHealth": 180, "health": 180, "atk": 11, "def": 5}]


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
