"""Mission 20, the spider nest: sea spiders have nested at the mouth of the
wizard's cave. Only spiders count; a tiger shark guards them, and stinging
jellies drift out of the cave while the shark hunts: in this mission their
sting is live."""
import math

from bay.campaign import Mission
from bay.place import CAVE, CAVE_YAW, ground

CX, CZ = CAVE
A = math.radians(CAVE_YAW)


def in_cave(side, ahead):
    """A point in the cave's own frame: `ahead` toward the mouth, `side` to the right."""
    return CX + side * math.cos(A) + ahead * math.sin(A), CZ - side * math.sin(A) + ahead * math.cos(A)


NEST = ((-8, 16), (7, 18), (-3, 23), (5, 26), (-10, 27), (10, 30))


def build():
    sx, sz = in_cave(0, 44)
    m = Mission("SpiderNest", "Clear the spider nest at the wizard's cave: 6 spiders.",
                start=(sx, ground(sx, sz) + 5, sz), yaw=CAVE_YAW + 180, kills=6, time=40)
    for i, (side, ahead) in enumerate(NEST):
        x, z = in_cave(side, ahead)
        m.prefab("SeaSpider", "Spider_Nest_%d" % (i + 1), (x, ground(x, z) + 1.3, z), yaw=CAVE_YAW + 90 * i,
                 overrides=[{"component": "StatusC", "maxHealth": 90, "health": 90}])
    px, pz = in_cave(0, 2)
    # A tiger shark guards the nest; it does not count, but it bites.
    gx, gz = in_cave(-6, 33)
    m.prefab("HunterShark", "NestGuard", (gx, ground(gx, gz) + 5, gz), yaw=CAVE_YAW,
             overrides=[{"component": "StatusC", "maxHealth": 90, "health": 90, "atk": 8}])
    # The jellies come out of the cave's mouth, one every few seconds.
    for k, (side, ahead) in enumerate(((-4, 14), (4, 16))):
        x, z = in_cave(side, ahead)
        m.object("JellyPoint%d" % k, (x, ground(x, z) + 4, z), yaw=CAVE_YAW, tag="SpawnPoint")
    m.object("JellySwarm", (px, ground(px, pz) + 3, pz), components=[{
        "type": "spawnEnemy", "enemy": [{"prefab": "prefabs/StingingJelly.json"}], "spawnTime": 6, "SpawnLimit": 6,
        "spawnPoints": [{"ref": "Missions/Mission20/JellyPoint%d" % k, "component": "Transform"} for k in range(2)]}])
    return m
