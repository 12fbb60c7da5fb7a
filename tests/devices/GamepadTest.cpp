/*
 * Sends controller axis and button events through the fixture and checks the axes, keys and
 * buttons the game reads. StickValue is also tested alone, since the sticks' results rest on its
 * dead zone.
 */
#include "DeviceFixture.h"
#include "devices/ControlMap.h"

namespace tf::test {
namespace {

SDL_Event AxisEvent(SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 0;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event ButtonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 0;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST(GamepadStick, DeadZoneThenFullRange) {
    struct Case {
        int16_t raw;
        float value;
    };
    // The values fit a dead zone of 0.2 with the rest stretched to the full range: 9830 is 0.3 of
    // full, and (0.3 - 0.2) / 0.8 = 0.125; 19660 is 0.6 and gives 0.5. 6000 is about 0.18 and
    // still counts as rest.
    const Case cases[] = {
        {0, 0},        {3276, 0},       {-6000, 0}, {9830, 0.125f},
        {19660, 0.5f}, {-19660, -0.5f}, {32767, 1}, {-32768, -1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SdlGamepad::StickValue(c.raw), c.value, 1e-3) << c.raw;
    }
}

class GamepadTest : public DeviceFixture {};

TEST_F(GamepadTest, SticksSteerAndLook) {
    // SDL counts the stick's y downward, so a full push up is negative and must come out as +1.
    Send(AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed up
    Send(AxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 19660));
    Send(AxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, -32767));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), -kStickLookScale, 1e-4);

    // 2000 is about 0.06 of full, and the axis must be exactly zero, not merely small, or a worn
    // stick would creep.
    Send(AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, 2000));  // back inside the dead zone
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(GamepadTest, ButtonsAndTriggersHoldTheGameControls) {
    Send(ButtonEvent(SDL_CONTROLLER_BUTTON_A, true));
    Send(ButtonEvent(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    Send(AxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000));
    // Triggers are axes but act as buttons here: 30000, about 0.92 of full, holds the control, and
    // 8000, about 0.24, lets it go.
    Send(AxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1);
    EXPECT_TRUE(Input::GetKey(KeyCode::U));
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    // On the keyboard the A key also steers left, so an attack that holds KeyCode::A must not pull
    // this axis to -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0) << "the attack does not steer";

    Send(AxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8000));
    Send(ButtonEvent(SDL_CONTROLLER_BUTTON_A, false));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(GamepadTest, StartIsEscapeWhenReleased) {
    Send(ButtonEvent(SDL_CONTROLLER_BUTTON_START, true));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // The release gives both the held key and its up edge in one frame.
    Send(ButtonEvent(SDL_CONTROLLER_BUTTON_START, false));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

}  // namespace
}  // namespace tf::test
