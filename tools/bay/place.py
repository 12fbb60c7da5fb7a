"""Where things stand in the bay: the sea floor's height and rounded vectors.

Shared by the world (make-bay) and every mission file, so a mission places
its creatures on the same floor the terrain is built from.
"""
import math

WATER = 17.5


def smooth(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def hash01(ix, iz, seed):
    n = (ix * 374761393 + iz * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, z, cell, seed):
    gx, gz = x / cell, z / cell
    ix, iz = math.floor(gx), math.floor(gz)
    fx, fz = gx - ix, gz - iz
    fx, fz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
    a = hash01(ix, iz, seed) * (1 - fx) + hash01(ix + 1, iz, seed) * fx
    b = hash01(ix, iz + 1, seed) * (1 - fx) + hash01(ix + 1, iz + 1, seed) * fx
    return a * (1 - fz) + b * fz


CAVE_YAW = -72  # the cave mouth faces north-west, toward the start
CAVE = (135, -45)
WRECK = (35, -110)
MINEFIELD = (95, -125)

TRENCH = [(-70, 40), (-85, -20), (-90, -70), (-70, -130), (-50, -175)]


def distance_to_trench(x, z):
    best = 1e9
    for (ax, az), (bx, bz) in zip(TRENCH, TRENCH[1:]):
        dx, dz = bx - ax, bz - az
        t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz)))
        best = min(best, math.hypot(x - (ax + t * dx), z - (az + t * dz)))
    return best


def floor_height(x, z):
    """World height of the sea floor (or the land) at (x, z)."""
    h = -4.0 + 2.5 * value_noise(x, z, 24, 1) + 1.2 * value_noise(x, z, 9, 2)
    # The warm-up hollow at the start: flat sand.
    h = h * (1 - 0.6 * math.exp(-(x * x + z * z) / 900)) - 1.5 * math.exp(-(x * x + z * z) / 900)
    # The reef: raised, lumpy ground east of the start.
    reef = math.exp(-(((x - 85) / 45) ** 2 + ((z - 10) / 55) ** 2))
    h += reef * (7 + 5 * value_noise(x, z, 7, 3))
    # Deeper open sea to the south.
    h -= 14 * smooth(-60, -190, z)
    # The trench: a deep channel with steep walls.
    d = distance_to_trench(x, z)
    h -= 30 * (1 - smooth(8, 26, d))
    # Rocky ridges walling the bay in east and west.
    h += 26 * smooth(150, 205, abs(x)) * (0.7 + 0.6 * value_noise(x, z, 14, 4))
    # The beach rising out of the water to the land behind it.
    shore = smooth(92, 135, z)
    land = WATER + 3 + 2.5 * smooth(150, 200, z) + 1.5 * value_noise(x, z, 20, 5)
    h = h * (1 - shore) + land * shore
    # Green-grey hills behind the town close the view inland (and keep the
    # beach in the sandy lower part of the terrain's height range).
    h += 46 * smooth(200, 238, z) * (0.6 + 0.5 * value_noise(x, z, 30, 6))
    return h


def ground(x, z):
    return round(floor_height(x, z), 3)


def v(x, y, z):
    return [round(x, 3), round(y, 3), round(z, 3)]


def swim_height(x, z, above=4.0):
    """A height `above` the floor at (x, z), kept under the water surface."""
    return round(min(ground(x, z) + above, WATER - 2.5), 3)
