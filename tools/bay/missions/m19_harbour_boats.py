"""Mission 19, the harbour: three fishing boats are tied up at the
middle pier, and divers guard them. Any kill counts; marked boats count as
wrecked objects."""
from bay.campaign import Mission
from bay.place import WATER, swim_height

BOATS = ((27, 99, 90), (13, 90, 180), (-4, 96, 90))


def build():
    m = Mission("HarbourBoats", "Raid the harbour: wreck the 3 fishing boats and bite 4 divers.",
                start=(20, swim_height(20, 70, 5), 70), yaw=0, kills=4, objects=3, time=60)
    for i, (x, z, yaw) in enumerate(BOATS):
        # Moored: tied to the pier, a bite does not shove them off. The hull
        # and cabin stand from below the water line to the roof.
        m.prefab("Boat", "Boat_Harbour_%d" % (i + 1), (x, WATER - 0.4, z), yaw=yaw,
                 overrides=[{"component": "Rigidbody", "isKinematic": True},
                            {"component": "BoxCollider", "size": [2.5, 3, 6], "center": [0, 0.6, 0]}])
    for i, (x, z) in enumerate(((8, 84), (30, 88), (20, 104), (-6, 86))):
        m.prefab("HarpoonDiver", "HarbourDiver_%d" % (i + 1), (x, swim_height(x, z, 3), z), yaw=180,
                 overrides=[{"component": "StatusC", "maxHealth": 40, "health": 40}])
    return m
