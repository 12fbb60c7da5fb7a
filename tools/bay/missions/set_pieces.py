"""Helpers the late missions share (not a mission file: mission files are
named mNN_<name>.py): points in front of the wizard's cave, and model-only
actors for cut scenes."""
import math

from bay.place import CAVE, CAVE_YAW, ground


def before_cave(ahead, side, above):
    """A world point `ahead` of the cave mouth and `side` across it, `above`
    the sea floor."""
    a = math.radians(CAVE_YAW)
    x = CAVE[0] + math.sin(a) * ahead + math.cos(a) * side
    z = CAVE[1] + math.cos(a) * ahead - math.sin(a) * side
    return (round(x, 2), round(ground(x, z) + above, 2), round(z, 2))


def actor(name, model, pos, yaw, scale):
    """A swimming model shown only in a cut scene (no status, no AI): the
    creature itself is spawned by the level when the mission starts."""
    return {"name": name, "position": list(pos), "rotation": [0, yaw, 0], "scale": [scale] * 3,
            "components": [{"type": "ModelRenderer", "model": model},
                           {"type": "Animator", "controller": "creature_swim"}]}
