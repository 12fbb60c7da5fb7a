#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "input/InputSource.h"

namespace tf {

class OnScreenControls;

// The touch screen, from SDL's finger events. Every finger is reported as a
// Touch (numbered from 0, positions in screen pixels with the origin at the
// bottom left) with its phase: Began in the first frame that sees it, then
// Moved or Stationary, Ended in the frame after it was lifted; a finger that
// comes and goes between two frames still shows Began, then Ended.
//
// What a finger does besides: one that comes down on an on-screen control
// holds it; else the first finger on the UI presses it through
// Ui::PointerDown/PointerUp; a finger that lands on no button drags the camera
// (its motion counts as mouse motion). Touchpads (indirect touch devices)
// are left to the mouse.
class SdlTouch final : public InputSource {
public:
    explicit SdlTouch(OnScreenControls* controls = nullptr);

    void HandleEvent(const SDL_Event& event);
    void Poll(InputFrame& frame) override;
    size_t fingerCount() const { return fingers_.size(); }

private:
    enum class Owner { None, Control, Ui, View };
    struct Finger {
        SDL_FingerID sdlId = 0;
        int id = 0;
        Vector2 position{0, 0};
        Vector2 delta{0, 0};
        uint32_t lastTicks = 0;
        uint32_t reportedTicks = 0;
        bool reportedBegan = false;
        bool moved = false;
        bool ended = false;
        Owner owner = Owner::None;
    };
    struct FingerEvent {
        uint32_t type;
        SDL_FingerID sdlId;
        Vector2 position;
        Vector2 delta;
        uint32_t ticks;
    };

    Finger* Find(SDL_FingerID sdlId);
    int FreeId() const;
    void Down(const FingerEvent& e);
    void RunEvents();

    OnScreenControls* controls_;
    std::vector<FingerEvent> events_;
    std::vector<Finger> fingers_;
    Vector2 viewDrag_{0, 0};
};

}  // namespace tf
