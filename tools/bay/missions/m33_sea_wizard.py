"""Mission 33, the sea wizard himself: the master of the cave comes out to
fight. His three apprentices float at the cave mouth as ever; the wizard
hurls bolts from a distance and shrugs off blows. Only wizards count: the
three apprentices and their master."""
from bay.campaign import Mission
from bay.missions.set_pieces import before_cave
from bay.place import CAVE_YAW

MASTER = [{"component": "StatusC", "characterName": "The Sea Wizard", "maxHealth": 1500, "health": 1500,
           "atk": 5, "def": 36},
          {"component": "AiSwimC", "stability": True, "attackDelay": 1.5, "detectRange": 22, "lostSight": 70}]


def build():
    # The apprentices are the bay's own (Creatures/Wizard_0..2): 3 + the master.
    m = Mission("SeaWizard", "Defeat the sea wizard and his 3 apprentices!",
                start=before_cave(42, 0, 5), yaw=CAVE_YAW + 180, kills=4, time=55)
    m.prefab("WizardCaster", "Wizard", before_cave(18, 0, 4), yaw=CAVE_YAW + 180, scale=1.5, overrides=MASTER)
    return m
