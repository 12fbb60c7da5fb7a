"""Mission 10, the escorted school: a school of fat fish drifts over the
sand south of the start, and two harpoon divers escort it. Every kill
counts; the shark must eat four of the fish and see off both escorts."""
from bay.campaign import Mission
from bay.place import swim_height

SCHOOL = [(4, -38), (9, -42), (2, -46), (11, -49), (6, -53)]
ESCORTS = [(-4, -45), (16, -44)]


def build():
    m = Mission("EscortedSchool", "Bite the 2 divers escorting the school, then eat 4 of its fish.", start=(6, 6, -18),
                yaw=180, kills=len(ESCORTS), eats=4)
    for i, (x, z) in enumerate(SCHOOL):
        m.prefab("Fish", "SchoolFish_%d" % (i + 1), (x, swim_height(x, z, 4 + i % 2), z), yaw=72 * i,
                 overrides=[{"component": "MyPatrollingAIScript", "idleDuration": 3, "speed": 1}])
    for i, (x, z) in enumerate(ESCORTS):
        m.prefab("HarpoonDiver", "EscortDiver_%d" % (i + 1), (x, swim_height(x, z, 5), z), yaw=0)
    return m
