"""Mission 15, the cave guard: the wizards hover at the mouth of their cave
with two tiger sharks on watch. Any kill counts; the guards come at the
shark as soon as it swims close."""
from bay.campaign import Mission
from bay.place import CAVE, ground

CX, CZ = CAVE


def build():
    m = Mission("CaveGuard", "Break the guard at the wizard's cave: 5 kills in 3 minutes.",
                start=(CX - 38, ground(CX - 38, CZ + 16) + 5, CZ + 16), yaw=113, kills=5, time=180)
    for i, (dx, dz) in enumerate(((-22, 14), (-20, -2))):
        x, z = CX + dx, CZ + dz
        m.prefab("HunterShark", "GuardShark_%d" % (i + 1), (x, ground(x, z) + 5, z), yaw=-70 + 60 * i,
                 overrides=[{"component": "StatusC", "maxHealth": 70, "health": 70, "atk": 8}])
    return m
