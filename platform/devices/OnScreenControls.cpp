/*
 * Lets pointers hold the scene's touch sticks and buttons. PointerDown finds the control under the
 * point and records a capture, PointerMove and PointerUp look that capture up by pointer number,
 * and Poll lets every captured control write into the frame. A released capture stays listed until
 * the next Poll, so a press and release between two frames still reaches the game.
 */
#include "devices/OnScreenControls.h"

#include <algorithm>

#include "core/Core.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/TouchButton.h"
#include "ui/TouchStick.h"
#include "ui/Ui.h"

namespace tf {

// Skips released captures, since one may still wait for Poll when the same pointer presses again.
// The result points into the vector and is void once captures are added or erased.
OnScreenControls::Capture* OnScreenControls::Find(int pointer) {
    for (Capture& c : captures_) {
        if (c.pointer == pointer && !c.released) {
            return &c;
        }
    }
    return nullptr;
}

bool OnScreenControls::Holds(int pointer) const {
    return std::any_of(captures_.begin(), captures_.end(),
                       [&](const Capture& c) { return c.pointer == pointer && !c.released; });
}

// Only asks and captures nothing. Unlike PointerDown it also accepts Selectables, and it does not
// check whether the control is enabled.
bool OnScreenControls::OnPressable(Vector2 screenPoint) {
    if (!Engine::TryCurrent()) {
        return false;
    }
    Graphic* hit = Ui::RaycastScreen(screenPoint);
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (go.GetComponent<Selectable>() || go.GetComponent<TouchStick>() ||
            go.GetComponent<TouchButton>()) {
            return true;
        }
    }
    return false;
}

bool OnScreenControls::PointerDown(int pointer, Vector2 screenPoint) {
    if (!Engine::TryCurrent()) {
        return false;
    }
    // Ends a capture whose release never arrived, so a pointer has at most one live capture.
    PointerUp(pointer);
    Graphic* hit = Ui::RaycastScreen(screenPoint);
    if (!hit) {
        return false;
    }
    // The nearest control at or above what the pointer hit.
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (auto* stick = go.GetComponent<TouchStick>(); stick && stick->isActiveAndEnabled()) {
            stick->Press(screenPoint);
            captures_.push_back({pointer, Ref<TouchStick>(stick), {}, false});
            return true;
        }
        if (auto* button = go.GetComponent<TouchButton>(); button && button->isActiveAndEnabled()) {
            button->Press();
            captures_.push_back({pointer, {}, Ref<TouchButton>(button), false});
            return true;
        }
    }
    return false;
}

void OnScreenControls::PointerMove(int pointer, Vector2 screenPoint) {
    // Buttons ignore movement: a finger that slides off one keeps it held until it lifts.
    if (Capture* c = Find(pointer)) {
        if (TouchStick* stick = c->stick.Get()) {
            stick->Drag(screenPoint);
        }
    }
}

bool OnScreenControls::PointerUp(int pointer) {
    Capture* c = Find(pointer);
    if (!c) {
        return false;
    }
    if (TouchStick* stick = c->stick.Get()) {
        stick->Release();
    }
    if (TouchButton* button = c->button.Get()) {
        button->Release();
    }
    c->released = true;
    return true;
}

void OnScreenControls::Poll(InputFrame& frame) {
    for (Capture& c : captures_) {
        if (TouchStick* stick = c.stick.Get()) {
            stick->WriteTo(frame);
        }
        if (TouchButton* button = c.button.Get()) {
            button->WriteTo(frame);
        }
    }
    // Runs after the writing, so released captures have had their last report; those whose control
    // no longer exists go too.
    std::erase_if(captures_,
                  [](const Capture& c) { return c.released || (!c.stick && !c.button); });
}

}  // namespace tf
