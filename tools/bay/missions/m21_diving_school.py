"""Mission 21, the diving school: a class of divers practises by the west
pier, with three harpoon-armed instructors. Only divers count (each diver's
box collider goes when it dies); the class surfaces when time is up."""
from bay.campaign import Mission
from bay.place import swim_height

PUPILS = ((-64, 72), (-56, 78), (-66, 84), (-52, 68), (-72, 76))


def build():
    m = Mission("DivingSchool", "Break up the diving school: bite 8 divers before class is over.",
                start=(-40, swim_height(-40, 52, 5), 52), yaw=-30, kills=8, time=45)
    for i, (x, z) in enumerate(PUPILS):
        m.prefab("EnemyDiver", "Diver_Pupil_%d" % (i + 1), (x, swim_height(x, z, 3 + i % 2), z), yaw=60 * i,
                 overrides=[{"component": "StatusC", "maxHealth": 50, "health": 50}])
    for i, (x, z) in enumerate(((-60, 90), (-48, 80), (-74, 88))):
        m.prefab("HarpoonDiver", "Diver_Instructor_%d" % (i + 1), (x, swim_height(x, z, 5), z), yaw=160,
                 overrides=[{"component": "StatusC", "maxHealth": 60, "health": 60, "atk": 5}])
    return m
