"""Mission 1, the captive: poachers have shut a dolphin calf up in a hut on
stilts off the beach, straight ahead of the start. The marked hut counts only
while its pointing marker shows; when it falls, the calf held in the first
child of this level swims free and follows the shark. Short and gentle: the
second thing a new player does."""
from bay.campaign import Mission
from bay.place import WATER

HUT = (-40, 112)


def build():
    m = Mission("TheCaptive", "Smash the marked hut and free the dolphin calf.", start=(-40, 12, 88), yaw=0,
                objects=1)
    x, z = HUT
    # The captive must be the level's first child: the hut's fall frees it.
    m.prefab("Captive", "Captive", (x + 4.5, 15.6, z - 2.5), yaw=200,
             overrides=[{"component": "FollowPlayer", "master": {"ref": "Shark", "component": "Transform"}}])
    m.prefab("CaptiveHut", "PoachersHut", (x, WATER + 0.3, z), yaw=180)
    m.cut_scene("Poachers have caught a dolphin calf by the beach. Smash their hut and set it free!",
                target=(x, 16, z - 2), radius=16, height=3, turn=14)
    return m
