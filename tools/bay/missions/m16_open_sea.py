"""Mission 16, the open sea: out past the hollow the floor drops away and
the hunters roam. Eat the fish that drift in the deep water and fight off
the sharks and the harpoon diver who come for the same catch."""
from bay.campaign import Mission
from bay.place import ground

FISH = ((-8, -112), (6, -118), (14, -108), (-4, -124))


def build():
    m = Mission("OpenSea", "Out in the open sea: eat 4 fish and sink 3 hunters.",
                start=(0, ground(0, -98) + 6, -98), yaw=180, kills=3, eats=4, time=70)
    for i, (x, z) in enumerate(FISH):
        m.prefab("Fish", "Fish_%d" % (i + 1), (x, ground(x, z) + 5, z), yaw=80 * i,
                 overrides=[{"component": "MyPatrollingAIScript", "idleDuration": 3, "speed": 1}])
    for i, (x, z) in enumerate(((-12, -146), (16, -150))):
        m.prefab("HunterShark", "HunterShark_%d" % (i + 1), (x, ground(x, z) + 7, z), yaw=30 + 90 * i,
                 overrides=[{"component": "StatusC", "maxHealth": 75, "health": 75}])
    m.prefab("HarpoonDiver", "HarpoonDiver_1", (2, ground(2, -160) + 8, -160), yaw=0,
             overrides=[{"component": "StatusC", "maxHealth": 45, "health": 45}])
    return m
