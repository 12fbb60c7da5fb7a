"""Mission 14, the shore run: in the shallows under the beach, divers hunt
for the shark's lunch. Any kill counts; the fish must be eaten too, all
before the tide turns."""
from bay.campaign import Mission
from bay.place import swim_height

FISH = ((-52, 84), (-40, 92), (-28, 86), (-62, 90))


def build():
    m = Mission("ShoreRun", "Bite 5 divers and eat 4 fish in the shallows by the beach.",
                start=(-40, swim_height(-40, 66, 4), 66), yaw=0, kills=5, eats=4, time=70)
    for i, (x, z) in enumerate(((-56, 96), (-24, 98), (-66, 80))):
        m.prefab("HarpoonDiver", "HarpoonDiver_%d" % (i + 1), (x, swim_height(x, z, 4), z), yaw=180,
                 overrides=[{"component": "StatusC", "maxHealth": 45, "health": 45}])
    for i, (x, z) in enumerate(((-46, 100), (-34, 80))):
        m.prefab("EnemyDiver", "Diver_%d" % (i + 1), (x, swim_height(x, z, 3), z), yaw=90 * i)
    for i, (x, z) in enumerate(FISH):
        m.prefab("Fish", "Fish_%d" % (i + 1), (x, swim_height(x, z, 2.5), z), yaw=70 * i,
                 overrides=[{"component": "MyPatrollingAIScript", "idleDuration": 3, "speed": 1}])
    return m
