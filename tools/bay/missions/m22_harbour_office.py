"""Mission 22, the harbour office: the harbour master keeps a young shark
locked in his office on stilts over the shallows. Swim the three harbour
gates (a passed gate comes back after a few seconds), then smash the office:
in this mission a building always counts and lets its captive out."""
from bay.campaign import Mission
from bay.place import ground, swim_height

GATES = ((44, 74), (54, 86), (56, 98))


def build():
    m = Mission("HarbourOffice", "Swim the 3 harbour gates, smash the harbour office and free the young shark.",
                start=(48, swim_height(48, 60, 5), 60), yaw=10, checkpoints=3, objects=1, time=50)
    for i, (x, z) in enumerate(GATES):
        m.prefab("CheckPoint", "HarbourGate_%d" % (i + 1), (x, swim_height(x, z, 4), z), yaw=0, scale=1.5)
    captive = {"prefab": "prefabs/CaptiveShark.json", "name": "YoungShark", "position": [0, -3, 0]}
    m.prefab("Building", "HarbourOffice", (58, ground(58, 112) + 3.5, 112), yaw=180,
             overrides=[{"component": "VehicleHealth", "Health": 220, "RewardPoints": 60}], children=[captive])
    for i, (x, z) in enumerate(((46, 100), (66, 102), (60, 90))):
        m.prefab("HarpoonDiver", "OfficeGuard_%d" % (i + 1), (x, swim_height(x, z, 3), z), yaw=180,
                 overrides=[{"component": "StatusC", "maxHealth": 45, "health": 45}])
    return m
