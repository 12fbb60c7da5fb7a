"""Mission 32, the spider swarm: the wreck's sea spiders have hatched a swarm.
Four hunting spiders guard the bow, four more lurk on the flanks and the old
ones crawl round the hull; only spiders count, twelve of them, timed."""
from bay.campaign import Mission
from bay.place import WRECK, ground

SWARM = [{"component": "StatusC", "maxHealth": 200, "health": 200, "atk": 10, "def": 6}]
WX, WZ = WRECK
# (name, x offset, z offset from the wreck): the bow's guard, then the flanks.
NEST = [("Bow", -6, 14), ("Bow", 6, 14), ("Bow", -11, 8), ("Bow", 11, 8),
        ("East", 22, -2), ("East", 24, -12), ("West", -22, -2), ("West", -24, -12)]


def build():
    m = Mission("SpiderSwarm", "Crush the spider swarm at the wreck: 12 spiders!",
                start=(WX, ground(WX, WZ + 32) + 6, WZ + 32), yaw=180, kills=12, time=90)
    count = {}
    for side, dx, dz in NEST:
        count[side] = count.get(side, 0) + 1
        x, z = WX + dx, WZ + dz
        m.prefab("SpiderHunter", "%s_Spider_%d" % (side, count[side]), (x, ground(x, z) + 3, z), yaw=180,
                 overrides=SWARM)
    return m
