"""Mission 33, the sea wizard himself: the master of the cave comes out to
fight. His three apprentices float at the cave mouth as ever; the wizard
hurls bolts from a distance and shrugs off blows. Only wizards count: the
three apprentices and their master."""
import math

from bay.campaign import Mission
from bay.place import CAVE, CAVE_YAW, ground

MASTER = [{"component": "StatusC", "characterName": "The Sea Wizard", "maxHealth": 1500, "health": 1500,
           "atk": 5, "def": 36},
          {"component": "AiSwimC", "stability": True, "attackDelay": 1.5, "detectRange": 22, "lostSight": 70}]


def before_cave(ahead, side, above):
    """A point `ahead` of the cave mouth and `side` across it, `above` the floor."""
    a = math.radians(CAVE_YAW)
    x = CAVE[0] + math.sin(a) * ahead + math.cos(a) * side
    z = CAVE[1] + math.cos(a) * ahead - math.sin(a) * side
    return (round(x, 2), round(ground(x, z) + above, 2), round(z, 2))


def build():
    # The apprentices are the bay's own (Creatures/Wizard_0..2): 3 + the master.
    m = Mission("SeaWizard", "Defeat the sea wizard and his 3 apprentices!",
                start=before_cave(42, 0, 5), yaw=CAVE_YAW + 180, kills=4, time=55)
    m.prefab("WizardCaster", "Wizard", before_cave(18, 0, 4), yaw=CAVE_YAW + 180, scale=1.5, overrides=MASTER)
    return m
