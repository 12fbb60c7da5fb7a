"""Mission 31, the long ring race: twelve rings lead from the start hollow
across the reef, through the rock arch, south over the open sand, west to the
trench rim and back home. A passed ring comes back after 4 s (this mission's
rule), so the circuit stays laid out for the next lap."""
import math

from bay.campaign import Mission
from bay.place import ground

# The circuit, in order: the reef, the rock arch (entered from the east, along
# its opening), the open sand south, the trench rim west, home.
CIRCUIT = [(0, 22), (22, 32), (46, 20), (55.2, -3.2), (42, -8), (24, -30), (6, -52), (-20, -50), (-40, -30),
           (-44, -4), (-34, 22), (-14, 38)]
ABOVE = 5.0


def build():
    m = Mission("RingRace", "Race the circuit: pass all 12 rings before the time runs out!",
                start=(-4, ground(-4, 6) + ABOVE, 6), yaw=15, checkpoints=len(CIRCUIT), time=72)
    for i, (x, z) in enumerate(CIRCUIT):
        px, pz = CIRCUIT[i - 1] if i else (-4, 6)
        nx, nz = CIRCUIT[(i + 1) % len(CIRCUIT)]
        # Each ring faces along the line from the ring before to the next one.
        yaw = math.degrees(math.atan2(nx - px, nz - pz))
        m.prefab("CheckPoint", "Ring_%02d" % (i + 1), (x, ground(x, z) + ABOVE, z), yaw=round(yaw, 1))
    return m
