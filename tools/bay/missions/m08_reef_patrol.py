"""Mission 8, the reef patrol: divers are stripping the coral east of the
start, and one of them carries a harpoon gun. The first timed mission:
clear all four before they get away."""
from bay.campaign import Mission
from bay.place import swim_height

DIVERS = [(62, 20, "EnemyDiver"), (72, 28, "EnemyDiver"), (80, 16, "HarpoonDiver"), (70, 6, "EnemyDiver")]


def build():
    m = Mission("ReefPatrol", "Drive the 4 divers off the reef before they get away!", start=(44, 9, 18),
                yaw=80, kills=len(DIVERS), time=20)
    for i, (x, z, prefab) in enumerate(DIVERS):
        m.prefab(prefab, "ReefDiver_%d" % (i + 1), (x, swim_height(x, z, 4), z), yaw=90 * i)
    return m
