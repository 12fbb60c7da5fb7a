"""Mission 29, the queen of the deep: a mini-boss. The jellyfish queen has
left her lair at the trench's end and hunts in the deep channel, guarded by
two tiger sharks. Only her death counts; a cut scene shows her first."""
from bay.campaign import Mission
from bay.missions.set_pieces import actor
from bay.place import ground

LAIR = (-70, -130)
ESCORT = [{"component": "StatusC", "maxHealth": 90, "health": 90, "atk": 6, "def": 3}]


def build():
    x, z = LAIR
    queen = (x, ground(x, z) + 12, z)
    m = Mission("QueenOfTheDeep", "Slay the Queen of the deep in the trench.",
                start=(-76, ground(-76, -100) + 12, -100), yaw=170, kills=1, time=70)
    m.prefab("QueenBoss", "Queen", queen, yaw=0)
    for i, (dx, dz) in enumerate(((-8, 6), (8, 4))):
        m.prefab("HunterShark", "Escort_Shark_%d" % (i + 1), (x + dx, queen[1] + 2, z + dz), yaw=0, overrides=ESCORT)
    m.cut_scene("Deep in the trench the Queen of the deep has woken. Her sting is death to the bay.",
                queen, radius=12, height=3, turn=14, actors=[actor("QueenActor", "jellyfish_queen", queen, 20, 1.6)])
    return m
