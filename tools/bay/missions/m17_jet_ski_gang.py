"""Mission 17, the jet-ski gang returns: four gang jet skis lie at anchor off
the beach, east of the ring the others race on, riding low enough in the
water for a shark to bite. A wrecked jet ski counts in this mission without
a target marker; the gang leaves when the clock runs out."""
from bay.campaign import Mission
from bay.place import WATER, ground

GANG = ((34, 66, 40), (44, 74, 200), (52, 64, 120), (40, 84, 300))


def build():
    m = Mission("JetSkiGang", "The jet-ski gang is back! Wreck 4 of their jet skis before they leave.",
                start=(24, ground(24, 44) + 8, 44), yaw=25, objects=4, time=70)
    for i, (x, z, yaw) in enumerate(GANG):
        m.prefab("JetSki", "Jet_Ski_Gang_%d" % (i + 1), (x, WATER - 0.4, z), yaw=yaw,
                 overrides=[{"component": "VehicleHealth", "Health": 60},
                            {"component": "Rigidbody", "isKinematic": True}])
    # A rider in the water with a harpoon keeps the shark busy.
    m.prefab("HarpoonDiver", "GangDiver_1", (46, ground(46, 72) + 6, 72), yaw=200)
    return m
