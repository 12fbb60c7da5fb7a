#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace tf {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

enum class PressStatus {
    Pressed,
    NotFound,         // no object at the path, or nothing under the point
    Inactive,         // the object is not active in the hierarchy
    NoButton,         // the object (or what the point hit) has no button
    Disabled,         // the button component is disabled
    Hidden,           // a canvas it is drawn on is disabled
    NotInteractable,  // the button, or a canvas group above it, is not interactable
};

// What became of a press, for bot scripts to report.
struct PressResult {
    PressStatus status = PressStatus::NotFound;
    std::string path;    // the object asked for or hit
    std::string reason;  // empty when pressed
    bool pressed() const { return status == PressStatus::Pressed; }
    explicit operator bool() const { return pressed(); }
    // "Canvas/Panel/Ok: is not interactable"
    std::string Describe() const;
};

// Pressing the UI as a player would. Every press, by path or by pointer,
// ends in Press: the object must be active in the hierarchy, its button (a
// Button, Toggle or InputField) enabled and interactable, no canvas group
// above it may lock it and no canvas it is drawn on may be disabled; then
// the button acts (onClick, flip, focus). A press anywhere but on the input
// field being edited ends that edit.
//
// Points are in canvas space (see RectTransform) or in screen pixels with
// the origin at the bottom left; on the reference screen the two agree.
class Ui {
public:
    // The object at a path from the scene root ("Canvas/Panel/Ok").
    static PressResult Click(std::string_view path);
    static PressResult Press(GameObject& target);
    // The top-most graphic under the point that takes presses, then the
    // nearest button at or above it.
    static PressResult PressAt(Vector2 canvasPoint);
    static PressResult PressAtScreen(Vector2 screenPoint);

    // The top-most graphic under the point: screen-space canvases from the
    // highest sortingOrder down, later siblings above earlier ones, children
    // above their parent. Only active, enabled graphics that are raycast
    // targets count, within every mask above them, where no canvas group
    // lets presses through.
    static Graphic* Raycast(Vector2 canvasPoint);
    static Graphic* RaycastScreen(Vector2 screenPoint);

    // The pointer path of the devices: a button shows as pressed while the
    // pointer is down on it and acts when the pointer comes up on it again.
    static void PointerDown(Vector2 screenPoint);
    static PressResult PointerUp(Vector2 screenPoint);

    // Where the masks above an object let it show, in canvas space; nullopt
    // when nothing clips it.
    static std::optional<Rect> ClipRectFor(const GameObject& go);
    // Enabled root canvases, back to front.
    static std::vector<Canvas*> CanvasesInDrawOrder();

private:
    static PressResult Check(GameObject& target, Selectable*& selectable);
    static PressResult PressUnder(Vector2 point, bool screen);
    static Graphic* HitTest(Vector2 point, bool screen);
    static GameObject* ButtonAbove(Graphic& hit);
    static void EndEditUnless(const Selectable* pressed);
};

}  // namespace tf
