#pragma once

#include <string>
#include <vector>

#include "core/Core.h"

namespace tf {

// Builds objects from scene and prefab documents (JSON):
//
//   scene:  {"objects": [<object>...]}
//   prefab: <object>
//   object: {"name": "Shark", "tag": "Player", "layer": 0, "active": true,
//            "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//            "scale": [x, y, z], "components": [{"type": "StatusC", <field>: <value>...}],
//            "children": [<object>...]}
//   prefab instance: {"prefab": "prefabs/Fish.json", "name": ..., "tag": ..., "active": ...,
//            "position"/"rotation"/"scale": ..., "components": [...added...],
//            "children": [...added...],
//            "overrides": [{"path": "Body/Jaw" or "", "component": "StatusC", <field>:
//            <value>...}]}
//   reference: {"ref": "Root/Child"} or {"ref": "Root/Child", "component": "StatusC"};
//            paths start at a root object of the same document.
//   template: {"prefab": "prefabs/Fish.json"} (optionally with "component").
//
// Any error (malformed JSON, unknown type or field, wrong value type, a
// reference that does not resolve) names the file and the JSON path, and
// nothing of the document is kept.
class SceneLoader {
public:
    struct Result {
        std::vector<GameObject*> roots;  // staged (scene) or templates (prefab)
        std::string error;               // "file: $.path: message", empty on success
        bool ok() const { return error.empty(); }
    };

    // Builds the objects of a scene document, staged in the active scene; the
    // caller launches them.
    static Result BuildScene(const Json& doc, const std::string& file);
    // Reads a JSON text, reporting a parse error with its position.
    static bool Parse(const std::string& text, const std::string& file, Json& out,
                      std::string& error);
};

// Prefabs: documents under content/ loaded once into templates, which live
// outside every scene and never run.
class Prefabs {
public:
    // The template root for a content path such as "prefabs/Fish.json".
    static GameObject* Load(std::string_view path, std::string& error);
    // Forgets every loaded template (tests, content reloads).
    static void Clear();
};

}  // namespace tf
