/*
 * Presses the on-screen stick and buttons by mouse and by finger and checks the axes, keys and
 * virtual buttons they hold. The fixture builds a small canvas once, and each test sends events
 * and runs a frame to see the result. The mouse works in window pixels and fingers in fractions of
 * the screen, so SdlY, Fx and Fy translate from screen points with y up.
 */
#include "DeviceFixture.h"
#include "ui/TouchButton.h"
#include "ui/TouchStick.h"

namespace tf::test {
namespace {

// A stick whose base is the 200x200 square at (200, 200), centre (300, 300),
// with a knob child, and two buttons: rise (key U) and skill (Fire2).
class TouchControlsTest : public DeviceFixture {
protected:
    TouchControlsTest() {
        GameObject* canvas = MakeCanvas();
        GameObject* base = MakeImage("Stick", canvas, 200, 200, 200, 200);
        stick = base->AddComponent<TouchStick>();
        // Half the width of the base, so full deflection is reached at the middle of each side.
        stick->radius = 100;
        // Centred in the base: (200 - 60) / 2 = 70 on both axes.
        knob = MakeImage("Knob", base, 70, 70, 60, 60)->GetComponent<RectTransform>();
        rise = MakeImage("Rise", canvas, 1600, 200, 120, 120)->AddComponent<TouchButton>();
        // One button holds a key and the other a virtual button, so both ways of binding are
        // covered.
        rise->key = KeyCode::U;
        skill = MakeImage("Skill", canvas, 1600, 400, 120, 120)->AddComponent<TouchButton>();
        skill->button = "Fire2";
        // Runs the new controls through one frame before a test presses them.
        Frame();
    }
    // Touch positions are fractions of the screen, y down.
    static float Fx(float screenX) { return screenX / 1920; }
    // Flips y as well: a point 300 up is 1 - 300 / 1080, about 0.722 down the screen.
    static float Fy(float screenY) { return 1 - screenY / 1080; }

    TouchStick* stick = nullptr;
    RectTransform* knob = nullptr;
    TouchButton* rise = nullptr;
    TouchButton* skill = nullptr;
};

TEST_F(TouchControlsTest, StickOffsetBecomesAxesClampedToItsRadius) {
    struct Case {
        Vector2 point;
        float horizontal, vertical;
    };
    // An axis is the offset from the centre (300, 300) over the radius: 350 gives 50 / 100 = 0.5.
    // The corner (400, 400) is 141.4 away, so both parts shrink to 0.7071; clamping each axis
    // alone would give 1 and 1.
    const Case cases[] = {
        {{350, 300}, 0.5f, 0},
        {{300, 240}, 0, -0.6f},
        {{600, 300}, 1, 0},                      // far past the rim: clamped
        {{400, 400}, 0.70710677f, 0.70710677f},  // diagonal: clamped by length
    };
    // The stick is pressed at its centre and stays held by the mouse for all the cases below.
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 300, SdlY(300)));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "a press on a control is no attack";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        Send(MouseMotionEvent(static_cast<int>(c.point.x), SdlY(c.point.y), 0, 0));
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-4);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-4);
    }
    // The last case leaves the knob 0.7071 * 100 from its rest at 70.
    EXPECT_NEAR(knob->anchoredPosition.x, 70 + 70.710678f, 1e-3) << "the knob follows";

    Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 400, SdlY(400)));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(knob->anchoredPosition, Vector2(70, 70)) << "the knob springs back";
}

TEST_F(TouchControlsTest, StickAndButtonHeldByTwoFingersAtOnce) {
    Send(FingerEvent(SDL_FINGERDOWN, 11, Fx(300), Fy(300)));
    // 80 above the centre with a radius of 100 gives 0.8.
    Send(FingerEvent(SDL_FINGERMOTION, 11, Fx(300), Fy(380)));
    // The middle of the rise button, 60 in from its corner at (1600, 200).
    Send(FingerEvent(SDL_FINGERDOWN, 12, Fx(1660), Fy(260)));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.8f, 1e-3);
    EXPECT_TRUE(Input::GetKey(KeyCode::U));
    EXPECT_TRUE(rise->held());
    EXPECT_EQ(Input::touchCount(), 2);

    // Only the button's finger lifts; each control must follow its own finger.
    Send(FingerEvent(SDL_FINGERUP, 12, Fx(1660), Fy(260)));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::U));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::U));
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.8f, 1e-3) << "the stick's finger stays";
}

TEST_F(TouchControlsTest, ButtonHoldsItsVirtualButtonAndTapsBetweenFrames) {
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 1660, SdlY(460)));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    // Held through a second frame without events: the button stays down, but its down edge is
    // over.
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_FALSE(Input::GetButtonDown("Fire2"));
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 1660, SdlY(460)));
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire2"));

    // Down and up before one frame must show both edges, or a quick tap would be lost.
    Send(FingerEvent(SDL_FINGERDOWN, 3, Fx(1660), Fy(460)));
    Send(FingerEvent(SDL_FINGERUP, 3, Fx(1660), Fy(460)));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
}

TEST_F(TouchControlsTest, HiddenByTheSettingTheyDrawNothingAndTakeNoPress) {
    // Replaces the "on" set by the fixture; the controls follow at the next frame.
    Settings::Override("input.touchControls", "off");
    Frame();
    EXPECT_FALSE(stick->GetComponent<Image>()->enabled());
    EXPECT_FALSE(knob->GetComponent<Image>()->enabled());
    // The middle of the rise button, which would be held if it were showing.
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 1660, SdlY(260)));
    Frame();
    EXPECT_FALSE(rise->held());
    // Releases the mouse so that no press is left over when the controls come back.
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 1660, SdlY(260)));

    // With "auto" the controls show once the device is known to have touch.
    Settings::Override("input.touchControls", "auto");
    TouchControls::SetDeviceHasTouch(true);
    Frame();
    EXPECT_TRUE(stick->GetComponent<Image>()->enabled());
    TouchControls::SetDeviceHasTouch(false);
}

TEST_F(TouchControlsTest, FingersReportTheirPhases) {
    // This point lies on neither the stick nor a button, so the finger belongs to the game view.
    Send(FingerEvent(SDL_FINGERDOWN, 40, Fx(1000), Fy(700)));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 1000, 1e-2);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 700, 1e-2);

    // 96 pixels are 0.05 of the width, and the motion is sent as that fraction.
    Send(FingerEvent(SDL_FINGERMOTION, 40, Fx(1096), Fy(700), 96 / 1920.f, 0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 96, 1e-2);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 96 * InputSystem::kMouseAxisPerPixel, 1e-3)
        << "a drag on the game view turns the camera";

    // No event came in, so the finger is still down but no longer moving.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Send(FingerEvent(SDL_FINGERUP, 40, Fx(1096), Fy(700)));
    Frame();
    // A lifted finger stays in the list for one frame, so the game can see it end; after the next
    // frame it is gone.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace tf::test
