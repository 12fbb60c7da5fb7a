"""Mission 4, the reef sharks: two sharks have claimed the coral east of the
start, a lazy one cruising and a tiger shark that hunts. Only sharks,
spiders and wizards count here (the reef's own sharks as well)."""
from bay.campaign import Mission
from bay.place import swim_height


def build():
    m = Mission("ReefSharks", "Defeat the 2 sharks that claimed the reef.", start=(40, 9, 6), yaw=90, kills=2)
    x, z = 60, 10
    m.prefab("EnemyShark", "ReefShark_Cruiser", (x, swim_height(x, z, 5), z), yaw=200)
    x, z = 68, -2
    m.prefab("HunterShark", "ReefShark_Tiger", (x, swim_height(x, z, 5), z), yaw=270)
    return m
