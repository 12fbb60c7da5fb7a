"""Mission 23, the reef brawl: the middle campaign's big fights begin on the
western edge of the reef, by the rock arch. A pack of tougher tiger sharks hunts the shark while
harpoon divers shoot from the coral; any seven kills win, against the clock."""
from bay.campaign import Mission
from bay.place import swim_height

HUNTER = [{"component": "StatusC", "maxHealth": 140, "health": 140, "atk": 12, "def": 4}]
DIVER = [{"component": "StatusC", "maxHealth": 80, "health": 80, "atk": 8, "def": 2}]


def build():
    m = Mission("ReefBrawl", "Fight off 7 hunters on the reef before the tide turns.", start=(12, 6, -4), yaw=90,
                kills=7, time=90)
    for i, (x, z) in enumerate(((30, 4), (36, -8), (42, 10), (48, 0), (52, -12))):
        m.prefab("HunterShark", "Hunter_%d" % (i + 1), (x, swim_height(x, z, 5), z), yaw=270, overrides=HUNTER)
    for i, (x, z) in enumerate(((40, 18), (46, -18))):
        m.prefab("HarpoonDiver", "Diver_%d" % (i + 1), (x, swim_height(x, z, 4), z), yaw=270, overrides=DIVER)
    return m
