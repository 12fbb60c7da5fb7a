"""Mission 11, the trench run: four rings lead down the trench west of the
start while two harpoon divers lie in wait between them. Only "Diver"
kills count here; a reached ring comes back after 4 s, and a revived shark
starts the run again from the top of the trench."""
from bay.campaign import Mission
from bay.place import ground

ARCH = (-78, 10)  # the trench arch, its base 2 above the floor

RINGS = [(-72, 30), (-78, 10), (-80, -6), (-84, -24)]  # the second hangs in the trench arch
DIVERS = [(-78, 21), (-83, -15)]
DEPTH = 8  # above the trench floor, well below its rims


def build():
    m = Mission("TrenchRun", "Race down the trench through 4 rings and bite the 2 divers on the way!",
                start=(-70, ground(-70, 46) + DEPTH, 46), yaw=188, kills=len(DIVERS), checkpoints=len(RINGS),
                time=30)
    for i, (x, z) in enumerate(RINGS):
        y = ground(x, z) + 2 + 6 if (x, z) == ARCH else ground(x, z) + DEPTH
        m.prefab("CheckPoint", "TrenchRing_%d" % (i + 1), (x, y, z), yaw=193)
    for i, (x, z) in enumerate(DIVERS):
        m.prefab("HarpoonDiver", "TrenchDiver_%d" % (i + 1), (x, ground(x, z) + DEPTH + 1, z), yaw=13)
    return m
