/*
 * Finds what lies under a point and presses it, reporting the outcome as a PressResult. A point
 * goes through HitTest to the topmost graphic, through ButtonAbove to the nearest Selectable, and
 * then to Press, which runs Check before OnPressed; Click joins at Press with an object found by
 * path. PointerDown and PointerUp split a press in two and share UiSystem's pointerTarget between
 * them. Presses also end the edit of a focused input field when they land elsewhere.
 */
#include "ui/Ui.h"

#include <algorithm>
#include <cstdio>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/InputField.h"
#include "ui/Mask.h"
#include "ui/RectMask2D.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/UiSystem.h"

namespace tf {
namespace {

PressResult Refused(PressStatus status, std::string path, std::string reason) {
    return {status, std::move(path), std::move(reason)};
}

std::string PointText(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

// An empty a means no clipping so far, so b is taken whole. Rectangles that do not meet give a
// zero size, not an empty optional: spans 0 to 10 and 20 to 30 yield x 20 and width 0, which still
// counts as a clip.
std::optional<Rect> Intersect(std::optional<Rect> a, Rect b) {
    if (!a) {
        return b;
    }
    float x0 = std::max(a->x, b.x);
    float y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width);
    float y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The clip rectangle an object sets for the objects below it, if any.
std::optional<Rect> OwnClip(const GameObject& go) {
    std::optional<Rect> clip;
    if (const Mask* m = go.GetComponent<Mask>(); m && m->isActiveAndEnabled()) {
        clip = Intersect(clip, m->ClipRect());
    }
    if (const RectMask2D* m = go.GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
        clip = Intersect(clip, m->ClipRect());
    }
    return clip;
}

Graphic* Hittable(const GameObject& go, Vector2 p, bool clippedOut) {
    for (const auto& c : go.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        // A mask hides only maskable graphics, so one with maskable off can be hit even where the
        // point is clipped out.
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || (clippedOut && g->maskable)) {
            continue;
        }
        RectTransform* r = g->rectTransform();
        if (r && r->Contains(p) && CanvasGroup::AllowsRaycasts(go)) {
            return g;
        }
    }
    return nullptr;
}

// Depth first from the top of the drawing order down: later siblings and
// children lie above. clippedOut: a mask above hides the point.
Graphic* HitIn(const GameObject& go, Vector2 p, bool clippedOut) {
    if (!go.activeInHierarchy()) {
        return nullptr;
    }
    // A disabled canvas takes everything below it out of the hit test, not just its own graphics.
    if (const Canvas* nested = go.GetComponent<Canvas>(); nested && !nested->enabled()) {
        return nullptr;
    }
    std::optional<Rect> clip = OwnClip(go);
    // An object's own mask limits its children but not its own graphic, which is why Hittable
    // below gets the clippedOut that came from above.
    bool childrenClipped = clippedOut || (clip && !clip->Contains(p));
    const auto& children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* g = HitIn((*it)->gameObject(), p, childrenClipped)) {
            return g;
        }
    }
    // The object itself comes last because its children are drawn over it.
    return Hittable(go, p, clippedOut);
}

}  // namespace

std::string PressResult::Describe() const {
    if (pressed()) {
        return path + ": pressed";
    }
    return path.empty() ? reason : path + ": " + reason;
}

// Sets selectable only when every check passes and leaves it null otherwise, so callers can test
// either it or the result. When several things are wrong, the order of the checks decides which
// reason is reported.
PressResult Ui::Check(GameObject& target, Selectable*& selectable) {
    std::string path = target.Path();
    selectable = nullptr;
    if (!target.activeInHierarchy()) {
        return Refused(PressStatus::Inactive, path, "is inactive");
    }
    Selectable* s = target.GetComponent<Selectable>();
    if (!s) {
        return Refused(PressStatus::NoButton, path, "has no button");
    }
    if (!s->enabled()) {
        return Refused(PressStatus::Disabled, path,
                       "its " + std::string(s->TypeNameOf()) + " is disabled");
    }
    // Starts at the target itself, so a disabled canvas on the same object counts too.
    for (Transform* t = &target.transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && !c->enabled()) {
            return Refused(PressStatus::Hidden, path,
                           "its canvas \"" + t->gameObject().name + "\" is disabled");
        }
    }
    // The two halves of IsInteractable are tested apart so that the reason can tell the widget's
    // own flag from a canvas group's.
    if (!s->interactable) {
        return Refused(PressStatus::NotInteractable, path, "is not interactable");
    }
    if (!CanvasGroup::AllowsInteraction(target)) {
        return Refused(PressStatus::NotInteractable, path,
                       "a canvas group above it is not interactable");
    }
    selectable = s;
    return {PressStatus::Pressed, path, {}};
}

// Ends the focused field's edit unless that field is the one pressed; passing null ends any edit.
// Without an engine or a UiSystem there is nothing to end.
void Ui::EndEditUnless(const Selectable* pressed) {
    Engine* e = Engine::TryCurrent();
    UiSystem* ui = e ? e->FindSystem<UiSystem>() : nullptr;
    InputField* field = ui ? ui->focused.Get() : nullptr;
    if (field && field != pressed) {
        field->DeactivateInputField();
    }
}

PressResult Ui::Press(GameObject& target) {
    Selectable* s = nullptr;
    PressResult result = Check(target, s);
    if (s) {
        // The old field is deactivated first, so its edit is over by the time the pressed widget
        // acts.
        EndEditUnless(s);
        s->OnPressed();
    }
    return result;
}

PressResult Ui::Click(std::string_view path) {
    Engine* e = Engine::TryCurrent();
    GameObject* go = e ? e->FindByPath(path) : nullptr;
    if (!go) {
        return Refused(PressStatus::NotFound, std::string(path), "no object at this path");
    }
    return Press(*go);
}

Graphic* Ui::HitTest(Vector2 point, bool screen) {
    Engine* e = Engine::TryCurrent();
    UiSystem* ui = e ? e->FindSystem<UiSystem>() : nullptr;
    if (!ui) {
        return nullptr;
    }
    std::vector<Canvas*> order;
    ui->CanvasesInDrawOrder(order);
    // Walks the draw order backwards, so the canvas drawn last gets the first chance at the point.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* c = *it;
        if (c->renderMode == CanvasRenderMode::WorldSpace) {
            continue;
        }
        // Each canvas converts a screen point for itself; a canvas point is tried unchanged on all
        // of them.
        Vector2 p = screen ? c->ScreenToCanvas(point) : point;
        if (Graphic* g = HitIn(c->gameObject(), p, false)) {
            return g;
        }
    }
    return nullptr;
}

Graphic* Ui::Raycast(Vector2 canvasPoint) {
    return HitTest(canvasPoint, false);
}

Graphic* Ui::RaycastScreen(Vector2 screenPoint) {
    return HitTest(screenPoint, true);
}

GameObject* Ui::ButtonAbove(Graphic& hit) {
    // Begins with the hit object, so a label inside a button leads to the button, and with nested
    // widgets the innermost wins.
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Selectable>()) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

PressResult Ui::PressUnder(Vector2 point, bool screen) {
    Graphic* hit = HitTest(point, screen);
    if (!hit) {
        EndEditUnless(nullptr);
        return Refused(PressStatus::NotFound, {}, "nothing takes a press at " + PointText(point));
    }
    GameObject* button = ButtonAbove(*hit);
    if (!button) {
        EndEditUnless(nullptr);
        return Refused(PressStatus::NoButton, hit->gameObject().Path(),
                       "takes the press but has no button");
    }
    PressResult result = Press(*button);
    // A refused Press returns before touching the edit, so it is ended here: a press on a disabled
    // button still takes focus from the field.
    if (!result) {
        EndEditUnless(nullptr);
    }
    return result;
}

PressResult Ui::PressAt(Vector2 canvasPoint) {
    return PressUnder(canvasPoint, false);
}

PressResult Ui::PressAtScreen(Vector2 screenPoint) {
    return PressUnder(screenPoint, true);
}

void Ui::PointerDown(Vector2 screenPoint) {
    UiSystem& ui = Engine::Current().System<UiSystem>();
    // Clears a press whose PointerUp never arrived, or two widgets could look pressed at once.
    if (Selectable* previous = ui.pointerTarget.Get()) {
        previous->pointerDown_ = false;
    }
    ui.pointerTarget = nullptr;
    Graphic* hit = RaycastScreen(screenPoint);
    GameObject* button = hit ? ButtonAbove(*hit) : nullptr;
    Selectable* s = nullptr;
    // Only marks the widget as held; OnPressed waits for PointerUp.
    if (button && Check(*button, s)) {
        s->pointerDown_ = true;
        ui.pointerTarget = Ref<Selectable>(s);
    }
}

PressResult Ui::PointerUp(Vector2 screenPoint) {
    UiSystem& ui = Engine::Current().System<UiSystem>();
    // Read before the shared target is cleared, since the comparison below needs it.
    Selectable* down = ui.pointerTarget.Get();
    ui.pointerTarget = nullptr;
    if (down) {
        down->pointerDown_ = false;
    }
    Graphic* hit = RaycastScreen(screenPoint);
    GameObject* button = hit ? ButtonAbove(*hit) : nullptr;
    // The pointer must come up over the same Selectable it went down on; the graphic hit may
    // differ, such as a button's label and then its background.
    if (!down || !button || button->GetComponent<Selectable>() != down) {
        EndEditUnless(nullptr);
        return Refused(PressStatus::NotFound, button ? button->Path() : std::string(),
                       "the pointer came up away from where it went down");
    }
    // Press runs Check again, because the widget may have been disabled while the pointer was
    // down.
    return Press(*button);
}

std::optional<Rect> Ui::ClipRectFor(const GameObject& go) {
    std::optional<Rect> clip;
    // Starts at the parent because an object's own mask does not clip its own graphic. An empty
    // result means no mask applies.
    for (Transform* t = go.transform().parent(); t; t = t->parent()) {
        if (auto own = OwnClip(t->gameObject())) {
            clip = Intersect(clip, *own);
        }
    }
    return clip;
}

std::vector<Canvas*> Ui::CanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    Engine* e = Engine::TryCurrent();
    if (UiSystem* ui = e ? e->FindSystem<UiSystem>() : nullptr) {
        ui->CanvasesInDrawOrder(out);
    }
    return out;
}

}  // namespace tf
