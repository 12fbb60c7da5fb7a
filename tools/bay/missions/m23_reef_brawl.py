"""Mission 23, the reef brawl: the middle campaign's big fights begin on the
western edge of the reef, north of the rock arch. A pack of tougher tiger
sharks hunts the shark while harpoon divers shoot from the coral; any seven
kills win, against the clock."""
from bay.campaign import Mission
from bay.place import swim_height

HUNTER = [{"component": "StatusC", "maxHealth": 140, "health": 140, "atk": 12, "def": 4}]
DIVER = [{"component": "StatusC", "maxHealth": 80, "health": 80, "atk": 8, "def": 2}]


def build():
    m = Mission("ReefBrawl", "Fight off 7 hunters on the reef before the tide turns.", start=(6, 6, 26), yaw=90,
                kills=7, time=55)
    for i, (x, z) in enumerate(((24, 20), (30, 32), (36, 24), (42, 36), (46, 18))):
        m.prefab("HunterShark", "Hunter_%d" % (i + 1), (x, swim_height(x, z, 5), z), yaw=270, overrides=HUNTER)
    for i, (x, z) in enumerate(((34, 40), (40, 12))):
        m.prefab("HarpoonDiver", "Diver_%d" % (i + 1), (x, swim_height(x, z, 4), z), yaw=270, overrides=DIVER)
    return m
