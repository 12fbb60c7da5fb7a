"""Mission 0, the warm-up: three fish nose about in the sandy hollow right in
front of the shark. No timer; every kill would count here, but nothing
hunts the shark yet."""
from bay.campaign import Mission
from bay.place import swim_height


def build():
    m = Mission("WarmUp", "Eat the 3 fish swimming in the hollow.", start=(0, 4, -6), yaw=0, eats=3)
    for i, (x, z) in enumerate(((-3, 6), (4, 10), (-1, 15))):
        m.prefab("Fish", "Fish_%d" % (i + 1), (x, swim_height(x, z, 3.5), z), yaw=90 * i,
                 overrides=[{"component": "MyPatrollingAIScript", "idleDuration": 3, "speed": 1}])
    return m
