"""Mission 6, the jet-ski gang: three jet skis race round a buoy in the bay
north of the start. A wrecked vehicle without a marker counts here when
its name has "Jet_Ski", so the bay's parked jet skis count as well."""
import math

from bay.campaign import Mission
from bay.place import WATER

BUOY = (30, 42)
RADIUS = 9


def build():
    m = Mission("JetSkiGang", "Wreck 3 jet skis racing round the buoy.", start=(30, 12, 16), yaw=0, objects=3)
    riders = []
    for i in range(3):
        a = math.radians(i * 120)
        riders.append({"prefab": "prefabs/JetSki.json", "name": "Jet_Ski_Racer_%d" % (i + 1),
                       "position": [round(RADIUS * math.cos(a), 3), 0, round(RADIUS * math.sin(a), 3)],
                       "rotation": [0, round(-math.degrees(a), 1), 0]})
    x, z = BUOY
    m.object("RaceTrack", (x, WATER + 0.2, z), components=[{"type": "RotateObjectC", "rotateY": 9}], children=riders)
    m.object("Buoy", (x, WATER - 0.4, z), scale=0.8,
             components=[{"type": "ModelRenderer", "model": "sea_mine"}])
    return m
