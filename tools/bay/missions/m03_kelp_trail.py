"""Mission 3, the kelp trail: a chain of rings winds through the kelp forest
north-west of the start. Only the next ring shows (on the minimap and under
the arrow); swimming through it lights the one after."""
import math

from bay.campaign import Mission
from bay.place import swim_height

LEVEL = "Missions/Mission03"  # this file's level object, where the chain's references point
TRAIL = [(-24, 16), (-32, 28), (-44, 36), (-50, 50), (-40, 62), (-28, 72)]


def ring(m, i, pos, yaw, last):
    path = "%s/Ring_%d" % (LEVEL, i + 1)
    chain = {"type": "ActiveNextCP", "currentRig": {"ref": path}}
    if not last:
        chain["NextCheckPoint"] = {"ref": "%s/Ring_%d" % (LEVEL, i + 2), "component": "Transform"}
    m.object("Ring_%d" % (i + 1), pos, yaw=yaw, tag="CheckPoint", active=(i == 0),
             components=[{"type": "BoxCollider", "isTrigger": True, "size": [4, 4, 1]},
                         {"type": "ModelRenderer", "model": "checkpoint_ring"}, chain],
             children=[{"name": "Marker", "components": [{"type": "MapMarker", "markerColor": [1, 0.9, 0.2, 1]}]}])


def build():
    m = Mission("KelpTrail", "Follow the ring trail through the kelp forest.", start=(-14, 6, 2), yaw=-30,
                checkpoints=len(TRAIL))
    for i, (x, z) in enumerate(TRAIL):
        ahead = TRAIL[i + 1] if i + 1 < len(TRAIL) else (x + (x - TRAIL[i - 1][0]), z + (z - TRAIL[i - 1][1]))
        before = TRAIL[i - 1] if i else (-14, 2)
        yaw = math.degrees(math.atan2(ahead[0] - before[0], ahead[1] - before[1]))
        ring(m, i, (x, swim_height(x, z, 6), z), round(yaw, 1), i + 1 == len(TRAIL))
    return m
