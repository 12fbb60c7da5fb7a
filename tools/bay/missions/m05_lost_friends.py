"""Mission 5, the lost friends: three dolphin calves strayed from their pod
in the west of the bay. Touching a calf (tagged "Friend") counts it as
found and it follows the shark from then on."""
from bay.campaign import Mission
from bay.place import swim_height

CALVES = [(-100, 52, 30), (-118, 38, 140), (-108, 20, 250)]


def build():
    m = Mission("LostFriends", "Find the 3 lost dolphin calves. They will follow you.", start=(-88, 10, 40),
                yaw=-80, checkpoints=len(CALVES))
    for i, (x, z, yaw) in enumerate(CALVES):
        m.prefab("LostPup", "Calf_%d" % (i + 1), (x, swim_height(x, z, 6), z), yaw=yaw,
                 overrides=[{"component": "FollowPlayer", "master": {"ref": "Shark", "component": "Transform"}}])
    return m
