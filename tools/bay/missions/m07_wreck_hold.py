"""Mission 7, the wreck's hold: a sea spider guards the sunken ship south of
the start. Only spider kills count here, and killing the guard switches on
the hold's waking (the level's ActiveEnemyAfterTime): the hatch blows open
and two more spiders crawl out of the hull, one after the other."""
import math

from bay.campaign import Mission
from bay.place import WRECK, ground

WRECK_YAW = 35  # the wreck lies as make-bay sets it
LEVEL = "Missions/Mission07"  # this file's level object, where the hold's references point


def build():
    m = Mission("WreckHold", "Hunt 3 sea spiders at the wreck. Beware its hold!", start=(30, 6, -78), yaw=180,
                kills=3)
    x, z = WRECK
    m.prefab("SeaSpider", "GuardSpider", (33, ground(33, -96) + 1.4, -96), yaw=10,
             overrides=[{"component": "StatusC", "spiderKillBehaviour": "ActiveEnemyAfterTime"}])
    # The hold opens in the hull's flank that faces the start.
    a = math.radians(WRECK_YAW)
    side = (x - 5.8 * math.cos(a), z + 5.8 * math.sin(a))
    along = (math.sin(a), math.cos(a))
    hx, hz = side
    m.prefab("effects/Explosion", "HoldBurst", (hx, ground(hx, hz) + 2.5, hz), active=False)
    for i, k in enumerate((2.5, -2.5)):
        sx, sz = hx + k * along[0], hz + k * along[1]
        m.prefab("SeaSpider", "HoldSpider_%d" % (i + 1), (sx, ground(sx, sz) + 1.4, sz), yaw=WRECK_YAW - 90,
                 active=False)
    m.object("Hold", (hx, ground(hx, hz) + 2, hz), components=[{
        "type": "ActiveEnemyAfterTime", "enabled": False, "Activetime": 0.8,
        "Enemy": [{"ref": "%s/%s" % (LEVEL, name)} for name in ("HoldBurst", "HoldSpider_1", "HoldSpider_2")]}])
    return m
