"""Mission 24, the pier siege: harpoon divers hold the shallows under the
middle pier and a hunting pack patrols between the piles. Any kill counts;
eight of them, before the harbour calls for help."""
from bay.campaign import Mission
from bay.place import swim_height

HUNTER = [{"component": "StatusC", "maxHealth": 150, "health": 150, "atk": 12, "def": 4}]
DIVER = [{"component": "StatusC", "maxHealth": 90, "health": 90, "atk": 9, "def": 3}]


def build():
    m = Mission("PierSiege", "Break the siege under the pier: 8 kills, quickly!", start=(20, 2, 50), yaw=0,
                kills=8, time=60)
    for i, (x, z) in enumerate(((12, 72), (28, 76), (16, 88), (26, 92))):
        m.prefab("HarpoonDiver", "Diver_%d" % (i + 1), (x, swim_height(x, z, 3), z), yaw=180, overrides=DIVER)
    for i, (x, z) in enumerate(((8, 64), (32, 66), (20, 80), (36, 84))):
        m.prefab("HunterShark", "Hunter_%d" % (i + 1), (x, swim_height(x, z, 4), z), yaw=180, overrides=HUNTER)
    return m
