"""Mission 19, the harbour: two fishing boats are tied up at the middle
pier, and divers guard them. Any kill counts; marked boats count as
wrecked objects."""
from bay.campaign import Mission
from bay.place import WATER, swim_height

BOATS = ((26, 98, 0), (13, 90, 180))


def build():
    m = Mission("HarbourBoats", "Raid the harbour: wreck the 2 fishing boats and bite 3 divers.",
                start=(20, swim_height(20, 70, 5), 70), yaw=0, kills=3, objects=2, time=180)
    for i, (x, z, yaw) in enumerate(BOATS):
        # Moored: tied to the pier, a bite does not shove them off.
        m.prefab("Boat", "Boat_Harbour_%d" % (i + 1), (x, WATER - 0.4, z), yaw=yaw,
                 overrides=[{"component": "Rigidbody", "isKinematic": True}])
    for i, (x, z) in enumerate(((8, 84), (30, 88), (20, 104))):
        m.prefab("HarpoonDiver", "HarbourDiver_%d" % (i + 1), (x, swim_height(x, z, 3), z), yaw=180,
                 overrides=[{"component": "StatusC", "maxHealth": 40, "health": 40}])
    return m
