"""Mission 15, the cave guard: the wizards hover at the mouth of their cave
with three tiger sharks and two harpoon divers on watch. Any kill counts;
the guards come at the shark as soon as it swims close."""
from bay.campaign import Mission
from bay.place import CAVE, ground

CX, CZ = CAVE


def build():
    m = Mission("CaveGuard", "Break the guard at the wizard's cave: 8 kills before time runs out.",
                start=(CX - 38, ground(CX - 38, CZ + 16) + 5, CZ + 16), yaw=113, kills=8, time=45)
    for i, (dx, dz) in enumerate(((-22, 14), (-20, -2), (-14, 8))):
        x, z = CX + dx, CZ + dz
        m.prefab("HunterShark", "GuardShark_%d" % (i + 1), (x, ground(x, z) + 5, z), yaw=-70 + 60 * i,
                 overrides=[{"component": "StatusC", "maxHealth": 90, "health": 90, "atk": 8}])
    # Two harpoon divers keep the cave's flanks.
    for i, (dx, dz) in enumerate(((-10, 16), (-16, -4))):
        x, z = CX + dx, CZ + dz
        m.prefab("HarpoonDiver", "GuardDiver_%d" % (i + 1), (x, ground(x, z) + 6, z), yaw=-70,
                 overrides=[{"component": "StatusC", "maxHealth": 50, "health": 50}])
    return m
