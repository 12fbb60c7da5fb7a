"""Mission 13, the dolphin nets: poachers have netted three dolphins in the
kelp west of the start. Touching a netted dolphin tears its net and sets it
swimming free; three harpoon divers keep watch over the nets. A cut scene
shows the nets first."""
from bay.campaign import Mission
from bay.place import swim_height

NETS = ((-38, 32), (-26, 50), (-46, 64))


def build():
    m = Mission("DolphinNets", "Free the 3 dolphins caught in the nets.",
                start=(-22, swim_height(-22, 24, 5), 24), yaw=-70, checkpoints=3)
    for i, (x, z) in enumerate(NETS):
        m.prefab("NettedDolphin", "Dolphin_Netted_%d" % (i + 1), (x, swim_height(x, z, 3), z), yaw=60 * i + 20)
    for i, (x, z) in enumerate(((-44, 40), (-32, 58), (-52, 70))):
        m.prefab("HarpoonDiver", "Poacher_%d" % (i + 1), (x, swim_height(x, z, 6), z), yaw=120 * i,
                 overrides=[{"component": "StatusC", "maxHealth": 45, "health": 45}])
    # The cut scene shows the nets before the level is spawned: copies of
    # the netted dolphins stand in for them.
    actors = [{"prefab": "prefabs/NettedDolphin.json", "name": "NetView_%d" % (i + 1),
               "position": [x, swim_height(x, z, 3), z], "rotation": [0, 60 * i + 20, 0]} for i, (x, z) in enumerate(NETS)]
    cx, cz = -36, 48
    m.cut_scene("Poachers have netted three dolphins in the kelp. Tear the nets open!",
                (cx, swim_height(cx, cz, 3), cz), radius=20, height=7, turn=14, actors=actors)
    return m
