/*
 * Queues SDL finger events and, at each Poll, replays them and reports every known finger as a
 * Touch. Down gives each finger an owner when it lands, and that owner decides where its later
 * motion and release go. A lifted finger stays in fingers_ until a Poll has reported it as Ended,
 * so short touches aren't lost.
 */
#include "devices/SdlTouch.h"

#include <algorithm>

#include "core/Core.h"
#include "devices/OnScreenControls.h"
#include "devices/UiPointer.h"
#include "ui/TouchStick.h"
#include "ui/Ui.h"

namespace tf {

SdlTouch::SdlTouch(OnScreenControls* controls) : controls_(controls) {}

void SdlTouch::HandleEvent(const SDL_Event& e) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) {
        return;
    }
    const SDL_TouchFingerEvent& f = e.tfinger;
    // SDL knows its touch devices only while its video part runs.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_TouchDeviceType kind = SDL_GetTouchDeviceType(f.touchId);
        if (kind == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
            kind == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
            return;
        }
    }
    TouchControls::SetDeviceHasTouch(true);
    auto w = static_cast<float>(Screen::width);
    auto h = static_cast<float>(Screen::height);
    // SDL gives finger positions as 0..1 from the top left. On a 1000x600 screen, (0.25, 0.25)
    // becomes (250, 450).
    events_.push_back({e.type, f.fingerId, Vector2(f.x * w, (1 - f.y) * h),
                       Vector2(f.dx * w, -f.dy * h), f.timestamp});
}

SdlTouch::Finger* SdlTouch::Find(SDL_FingerID sdlId) {
    for (Finger& f : fingers_) {
        // Ended fingers may still be waiting for their last report; skipping them lets a new touch
        // with the same SDL id start afresh.
        if (f.sdlId == sdlId && !f.ended) {
            return &f;
        }
    }
    return nullptr;
}

// Picks the lowest number not in use: with 0 and 2 taken it gives 1. An ended finger keeps its
// number until it is dropped.
int SdlTouch::FreeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                [&](const Finger& f) { return f.id == id; });
        if (!used) {
            return id;
        }
    }
}

void SdlTouch::Down(const FingerEvent& e) {
    Finger f;
    f.sdlId = e.sdlId;
    f.id = FreeId();
    f.position = e.position;
    f.lastTicks = f.reportedTicks = e.ticks;
    bool engine = Engine::TryCurrent() != nullptr;
    bool uiTaken = std::any_of(fingers_.begin(), fingers_.end(),
                               [](const Finger& o) { return o.owner == Owner::Ui && !o.ended; });
    if (controls_ && controls_->PointerDown(f.id, e.position)) {
        f.owner = Owner::Control;
    } else if (engine && OnScreenControls::OnPressable(e.position)) {
        // The UI follows one finger at a time. A second one on a button keeps Owner::None: it is
        // reported as a Touch but presses nothing.
        if (!uiTaken) {
            Ui::PointerDown(e.position);
            f.owner = Owner::Ui;
        }
    } else {
        f.owner = Owner::View;
    }
    fingers_.push_back(f);
}

void SdlTouch::RunEvents() {
    for (const FingerEvent& e : events_) {
        if (e.type == SDL_FINGERDOWN) {
            if (Find(e.sdlId)) {
                continue;  // already down: a repeated report
            }
            Down(e);
            continue;
        }
        Finger* f = Find(e.sdlId);
        if (!f) {
            continue;
        }
        f->position = e.position;
        f->lastTicks = e.ticks;
        if (e.type == SDL_FINGERMOTION) {
            f->delta += e.delta;
            f->moved = true;
            if (f->owner == Owner::Control && controls_) {
                controls_->PointerMove(f->id, e.position);
            } else if (f->owner == Owner::View) {
                viewDrag_ += e.delta;
            }
        } else {
            f->ended = true;
            if (f->owner == Owner::Control && controls_) {
                controls_->PointerUp(f->id);
            } else if (f->owner == Owner::Ui && Engine::TryCurrent()) {
                ReleasePointerOnUi(e.position);
            }
        }
    }
    events_.clear();
}

void SdlTouch::Poll(InputFrame& frame) {
    RunEvents();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.delta;
        t.deltaTime = static_cast<float>(f.lastTicks - f.reportedTicks) / 1000.f;
        t.tapCount = 1;
        // Began comes first even if the finger has already lifted; ended stays set, so the next
        // Poll reports Ended.
        if (!f.reportedBegan) {
            t.phase = TouchPhase::Began;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        frame.AddTouch(t);
        f.delta = Vector2(0, 0);
        f.moved = false;
        f.reportedTicks = f.lastTicks;
        if (t.phase == TouchPhase::Ended) {
            f.ended = true;
            f.sdlId = -1;
            // Erasing here would upset the loop over fingers_, so an id of -1 marks the finger for
            // removal.
            f.id = -1;  // dropped below
        }
        f.reportedBegan = true;
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.id < 0; });
    // Unlike Touch deltas, this sums the motion of all view-owned fingers.
    frame.AddMouseDelta(viewDrag_);
    viewDrag_ = Vector2(0, 0);
}

}  // namespace tf
