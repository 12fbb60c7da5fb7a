#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Core.h"

namespace tf {

// What the inspector shows and changes, apart from its drawing: the scene
// hierarchy (the active scene's objects, then those kept across scenes),
// the selected object, the reflected fields of its components read and
// written as scene files spell them, and the bot-script steps that check a
// field or call an operation. The panel draws from it and edits through it,
// so that every edit the panel makes can be tested without a picture.
class InspectorModel {
public:
    struct Node {
        GameObject* object = nullptr;
        int depth = 0;
        bool persistent = false;  // kept across scenes
    };
    // Every object, depth first in scene order: the active scene's roots,
    // then the persistent ones.
    static std::vector<Node> Hierarchy();

    void Select(GameObject* object) { selected_ = Ref<GameObject>(object); }
    GameObject* selected() const { return selected_.Get(); }

    struct FieldView {
        std::string name;
        Json value;
    };
    // The component's reflected fields with their values now.
    static std::vector<FieldView> Fields(const Component& component);
    // Writes one field from its scene-file form (numbers, booleans, texts,
    // [x, y, z] vectors, colours, {"ref": path} references). Returns "" or
    // why the value was refused; a refused value leaves the field as it was.
    static std::string SetField(Component& component, std::string_view field, const Json& value);

    // {"expect": {"path", "component", "field", "eq": <value now>}}
    static Json ExpectStep(const Component& component, std::string_view field);
    // {"call": {"path", "component", "method"}} for an operation without arguments.
    static Json CallStep(const Component& component, std::string_view method);
    // Puts a step on the clipboard (where there is one) and in the log.
    static void CopyStep(const Json& step);

    // Pause, single steps and time scale of the game.
    bool paused = false;
    void StepOneFrame() { stepPending_ = true; }
    // Whether the coming frame is held back; a pending step lets one through.
    bool HoldsFrame();
    static void SetTimeScale(float scale);

private:
    Ref<GameObject> selected_;
    bool stepPending_ = false;
};

}  // namespace tf
