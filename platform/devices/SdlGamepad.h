#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "input/InputSource.h"

namespace tf {

// SDL game controllers, as the control map lays them out: the left stick
// steers ("Horizontal", "Vertical" with up = +1), the right stick looks
// ("Mouse X", "Mouse Y"), triggers and face buttons attack, use skills,
// jump, rise and dive. Sticks have a dead zone (kStickDeadZone); past it the
// value rises from 0 to 1 at full tilt. Controllers are opened when SDL
// reports them added and closed when removed; several may play at once.
class SdlGamepad final : public InputSource {
public:
    SdlGamepad() = default;
    ~SdlGamepad() override;
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Controller added/removed, axis and button events; others are ignored.
    void HandleEvent(const SDL_Event& event);
    void Poll(InputFrame& frame) override;
    size_t padCount() const { return pads_.size(); }
    // Closes every controller (before SDL's controller support shuts down).
    void CloseAll();

    // A stick axis's raw SDL value as -1..1 after the dead zone.
    static float StickValue(int16_t raw);
    // A trigger's raw SDL value as 0..1.
    static float TriggerValue(int16_t raw);

private:
    struct Pad {
        SDL_JoystickID id = 0;
        SDL_GameController* controller = nullptr;  // null for pads only known from events
        std::array<int16_t, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> held;
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> downSincePoll;
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> tapped;
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> released;
    };
    Pad& PadFor(SDL_JoystickID id);
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);

    std::vector<Pad> pads_;
};

}  // namespace tf
