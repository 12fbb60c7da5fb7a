"""Mission 2, the pier divers: three divers poke about under the middle pier,
a short swim north of the start. Every death counts here, so the divers
that work the other piers would do as well."""
from bay.campaign import Mission
from bay.place import swim_height


def build():
    m = Mission("PierDivers", "Bite the 3 divers snooping under the pier.", start=(20, 9, 58), yaw=0, kills=3)
    for i, (x, z, yaw) in enumerate(((14, 78, 120), (25, 84, 250), (17, 91, 200))):
        m.prefab("EnemyDiver", "PierDiver_%d" % (i + 1), (x, swim_height(x, z, 6 + i), z), yaw=yaw)
    return m
