"""The bay's campaign: the mission list of the mission controller.

Each mission lives in its own file under tools/bay/missions/, named
mNN_<name>.py with NN its zero-based mission index, and defines
`build() -> Mission`. A mission is placed in world coordinates: its start
pose (where the shark begins, facing `yaw`), and the objects its level
spawns when the player presses Start (creatures, targets, checkpoints),
which are written as children of the level object in its own frame.

The rules the game ties to mission indices (which kills count, the
checkpoint chain of mission 3, the friends of 5, the jet skis of 6 and 17,
the dolphins of 13, the mines of 18 and 30, the captives of 1 and 22, the
end panel of the last one) hold for the index of the file, so a mission
file must carry the content its index's rules expect.
"""
import importlib
import math
import os
import pkgutil

from bay.place import v


def to_local(origin, yaw, point):
    """A world point in the frame of an object at `origin` turned `yaw`
    degrees about the up axis (forward = (sin yaw, 0, cos yaw))."""
    a = math.radians(yaw)
    dx, dy, dz = point[0] - origin[0], point[1] - origin[1], point[2] - origin[2]
    return v(dx * math.cos(a) - dz * math.sin(a), dy, dx * math.sin(a) + dz * math.cos(a))


def look_rotation(eye, target):
    """Euler degrees [pitch, yaw, 0] that turn a camera at `eye` onto `target`."""
    dx, dy, dz = target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


class Mission:
    def __init__(self, name, objective, start, yaw=0, kills=0, eats=0, objects=0, checkpoints=0, time=0):
        self.index = None  # set from the file name
        self.name = name
        self.objective = objective
        self.start = v(*start)
        self.yaw = yaw
        self.kills, self.eats, self.objects, self.checkpoints, self.time = kills, eats, objects, checkpoints, time
        self.children = []
        self.cut = None

    # --- What the level spawns (world coordinates).
    def prefab(self, prefab, name, pos, yaw=0, scale=None, overrides=None, active=True, children=None):
        o = {"prefab": "prefabs/%s.json" % prefab, "name": name}
        return self._place(o, pos, yaw, scale, overrides, active, children)

    def object(self, name, pos, yaw=0, components=(), children=None, scale=None, tag=None, active=True):
        o = {"name": name}
        if tag:
            o["tag"] = tag
        if components:
            o["components"] = list(components)
        return self._place(o, pos, yaw, scale, None, active, children)

    def _place(self, o, pos, yaw, scale, overrides, active, children):
        o["position"] = to_local(self.start, self.yaw, pos)
        o["rotation"] = [0, round(yaw - self.yaw, 1), 0]
        if scale:
            o["scale"] = [round(scale, 3)] * 3
        if overrides:
            o["overrides"] = overrides
        if not active:
            o["active"] = False
        if children:
            o["children"] = children
        self.children.append(o)
        return o

    # --- A cut scene before the mission: a camera circling `target`.
    def cut_scene(self, caption, target, radius=14, height=5, turn=12, actors=()):
        """A camera that circles `target` (world) at `radius`, `height` above
        it, `turn` degrees a second, while `caption` types out. `actors` are
        extra objects (scene-file dicts with world positions) shown only in
        the cut scene."""
        eye = (0, height, -radius)
        self.cut = {"caption": caption, "target": v(*target), "eye": eye, "turn": turn, "actors": list(actors)}

    # --- What the scene file holds.
    def level_name(self):
        return "Mission%02d" % self.index

    def level_object(self):
        o = {"name": self.level_name(), "active": False, "position": self.start, "rotation": [0, self.yaw, 0]}
        if self.children:
            o["children"] = self.children
        return o

    def quest(self):
        q = {"Level": {"ref": "Missions/" + self.level_name()}, "Objective": self.objective,
             "hasCutScene": "CutSceneAvailable" if self.cut else "NoCutSceneAvailable"}
        for key, value in (("KillsInLevel", self.kills), ("EatsInLevel", self.eats),
                           ("ObjectsDestroyInLevel", self.objects), ("CheckPointsInLevel", self.checkpoints),
                           ("TimeToComplete", self.time)):
            if value:
                q[key] = value
        return q

    def cut_scene_name(self):
        return "CutScene%02d" % self.index

    def cut_scene_rig(self, camera, hide=()):
        """The rig object, inactive until played; the objects at the paths
        `hide` are off the screen while it plays."""
        c = self.cut
        eye = list(c["eye"])
        cam = {"name": "Camera", "position": eye, "rotation": look_rotation(eye, (0, 0, 0)),
               "components": [dict(camera)]}
        pivot = {"name": "Pivot", "components": [{"type": "RotateObjectC", "rotateY": c["turn"]}], "children": [cam]}
        actors = []
        for a in c["actors"]:
            a = dict(a)
            a["position"] = v(*(p - t for p, t in zip(a["position"], c["target"])))
            actors.append(a)
        rig = {"name": self.cut_scene_name(), "active": False, "position": c["target"], "children": [pivot] + actors}
        if hide:
            rig["components"] = [{"type": "HideWhileActive", "targets": [{"ref": p} for p in hide]}]
        return rig

    def cut_scene_info(self):
        """The mission controller's CutSceneInfo for the rig."""
        return {"CutScene": {"ref": "CutScenes/" + self.cut_scene_name()}, "UseInLevel": self.index,
                "Description": self.cut["caption"]}


def stand_in(index):
    """A placeholder for a mission file that is not written yet, so that the
    later files keep their indices while the campaign is being built."""
    m = Mission("StandIn", "Stand-in for mission %d: reach the ring." % index, start=(0, 4, -6))
    m.checkpoints = 1
    m.prefab("CheckPoint", "CheckPoint", (0, 4, 4))
    return m


# The campaign's length: the register of mission rules runs to index 34.
CAMPAIGN_LENGTH = 35


def missions(stand_ins=False):
    """Every mission file's mission, in index order. The indices must run
    0, 1, 2, ... without a gap; with `stand_ins` gaps (and the list up to
    the campaign's length) are filled with placeholder missions instead (for
    work on single missions only: the shipped scene never holds one)."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "missions")
    found = {}
    for info in pkgutil.iter_modules([folder]):
        if info.name.startswith("m") and info.name[1:3].isdigit():
            index = int(info.name[1:3])
            if index in found:
                raise SystemExit("make-bay: two mission files for index %d: %s, %s" % (index, found[index], info.name))
            found[index] = info.name
    count = max(found) + 1 if found else 0
    if stand_ins:
        count = max(count, CAMPAIGN_LENGTH)
    result = []
    for index in range(count):
        if index in found:
            mission = importlib.import_module("bay.missions." + found[index]).build()
        elif stand_ins:
            print("make-bay: mission %d is a stand-in" % index)
            mission = stand_in(index)
        else:
            raise SystemExit("make-bay: no mission file for index %d (tools/bay/missions/m%02d_*.py)" % (index, index))
        mission.index = index
        result.append(mission)
    return result
