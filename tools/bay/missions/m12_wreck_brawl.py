"""Mission 12, the wreck brawl: three hunting tiger sharks patrol the sunken
ship while the sea spiders crawl over its hull and a young brood has
climbed off it onto the sand. Sharks, spiders and wizards count here; the
clock runs, so the shark has to take the hunters head on and then clear the
spiders around the bow (the ones on the hull itself are out of reach)."""
from bay.campaign import Mission
from bay.place import WRECK, ground

WX, WZ = WRECK


def build():
    m = Mission("WreckBrawl", "Sink 9 sharks and spiders at the wreck before time runs out.",
                start=(WX, ground(WX, WZ + 32) + 7, WZ + 32), yaw=180, kills=9, time=50)
    # The hunters circle over the wreck, tougher than the reef's tiger sharks.
    for i, (dx, dz) in enumerate(((-6, 14), (7, 10), (0, 22))):
        x, z = WX + dx, WZ + dz
        m.prefab("HunterShark", "HunterShark_%d" % (i + 1), (x, ground(x, z) + 6, z), yaw=180 + 40 * i,
                 overrides=[{"component": "StatusC", "maxHealth": 90, "health": 90, "atk": 8}])
    # A brood of young spiders has climbed off the bow onto the sand.
    for i, (dx, dz) in enumerate(((-8, 20), (9, 18), (2, 27), (-14, 2))):
        x, z = WX + dx, WZ + dz
        m.prefab("SeaSpider", "Spider_Brood_%d" % (i + 1), (x, ground(x, z) + 1.3, z), yaw=160 + 50 * i,
                 overrides=[{"component": "StatusC", "maxHealth": 80, "health": 80}])
    return m
