"""Mission 18, the mine field: the old water mines anchored south-east
count as kills here, and the loose sea mines this mission drops among them
count as set off (a checkpoint) instead of blowing the shark up."""
from bay.campaign import Mission
from bay.place import MINEFIELD, ground

MX, MZ = MINEFIELD
LOOSE = ((-6, 8), (4, -3), (-4, -12), (13, 15))


def build():
    m = Mission("MineField", "Set off 4 loose sea mines and bite 4 water mines apart.",
                start=(MX, ground(MX, MZ + 26) + 5, MZ + 26), yaw=180, kills=4, checkpoints=4, time=40)
    for i, (dx, dz) in enumerate(LOOSE):
        x, z = MX + dx, MZ + dz
        m.prefab("SeaMine", "SeaMine_%d" % (i + 1), (x, ground(x, z) + 4, z))
    return m
