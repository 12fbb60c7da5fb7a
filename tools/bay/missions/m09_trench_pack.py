"""Mission 9, the trench pack: three tiger sharks hunt together above the
mouth of the trench west of the start. They are tougher than the reef's sharks
and come at the shark as soon as it is near. Sharks, spiders and wizards
count."""
from bay.campaign import Mission

PACK = [(-58, 44), (-64, 36), (-56, 30)]


def build():
    m = Mission("TrenchPack", "A shark pack hunts at the trench mouth. Defeat all 3!", start=(-40, 6, 40),
                yaw=-95, kills=len(PACK))
    for i, (x, z) in enumerate(PACK):
        m.prefab("HunterShark", "PackShark_%d" % (i + 1), (x, 3 + i, z), yaw=90,
                 overrides=[{"component": "StatusC", "maxHealth": 60, "health": 60, "atk": 7}])
    return m
