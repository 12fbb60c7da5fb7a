/*
 * Sends key, mouse, wheel, text and focus events through the fixture and checks what Input reports
 * after the next frame. Two rules run through the tests: a press and release between two frames
 * must still be seen, and an edge or a motion lasts a single frame. The UI tests also show how a
 * left press is shared out: a button under the pointer takes it, and otherwise it becomes an
 * attack.
 */
#include <string>
#include <vector>

#include "DeviceFixture.h"

namespace tf::test {
namespace {

class KeyboardMouseTest : public DeviceFixture {};

// One row of input and what must be true while it is held. An expectation left null or None is not
// checked.
struct HeldCase {
    const char* what;
    std::vector<SDL_Scancode> keys;  // held through the frame
    int mouseButton;                 // SDL button held too, 0 for none
    const char* axis;                // expected axis value, or null
    // Compared only when axis is set, so the 0 in the mouse and alt rows means nothing.
    float value;
    const char* button;  // expected virtual button held, or null
    KeyCode key;         // expected key held, or None
};

TEST_F(KeyboardMouseTest, HeldControlsDriveTheVirtualControls) {
    // The rows for F and for A both expect KeyCode::A, but only the real A key steers: F leaves
    // Horizontal at 0, while A gives -1. With A and D together, -1 and +1 add up to 0.
    const HeldCase cases[] = {
        {"W", {SDL_SCANCODE_W}, 0, "Vertical", 1, nullptr, KeyCode::W},
        {"S", {SDL_SCANCODE_S}, 0, "Vertical", -1, nullptr, KeyCode::S},
        {"up arrow", {SDL_SCANCODE_UP}, 0, "Vertical", 1, nullptr, KeyCode::UpArrow},
        {"down arrow", {SDL_SCANCODE_DOWN}, 0, "Vertical", -1, nullptr, KeyCode::DownArrow},
        {"A", {SDL_SCANCODE_A}, 0, "Horizontal", -1, nullptr, KeyCode::A},
        {"D", {SDL_SCANCODE_D}, 0, "Horizontal", 1, nullptr, KeyCode::D},
        {"left arrow", {SDL_SCANCODE_LEFT}, 0, "Horizontal", -1, nullptr, KeyCode::LeftArrow},
        {"right arrow", {SDL_SCANCODE_RIGHT}, 0, "Horizontal", 1, nullptr, KeyCode::RightArrow},
        {"A and D cancel",
         {SDL_SCANCODE_A, SDL_SCANCODE_D},
         0,
         "Horizontal",
         0,
         nullptr,
         KeyCode::None},
        {"space", {SDL_SCANCODE_SPACE}, 0, "Jump", 1, "Jump", KeyCode::Space},
        {"F attacks without steering", {SDL_SCANCODE_F}, 0, "Horizontal", 0, nullptr, KeyCode::A},
        {"U rises", {SDL_SCANCODE_U}, 0, "Vertical", 0, nullptr, KeyCode::U},
        {"right mouse", {}, SDL_BUTTON_RIGHT, nullptr, 0, "Fire2", KeyCode::Mouse1},
        {"left alt", {SDL_SCANCODE_LALT}, 0, nullptr, 0, "Fire2", KeyCode::LeftAlt},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (SDL_Scancode k : c.keys) {
            Send(KeyEvent(k, true));
        }
        if (c.mouseButton) {
            Send(MouseButtonEvent(c.mouseButton, true, 10, 10));
        }
        Frame();
        if (c.axis) {
            EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.value);
        }
        if (c.button) {
            EXPECT_TRUE(Input::GetButton(c.button));
        }
        if (c.key != KeyCode::None) {
            EXPECT_TRUE(Input::GetKey(c.key));
        }
        // All rows share one engine, so whatever a row pressed must be released before the next
        // begins.
        for (SDL_Scancode k : c.keys) {
            Send(KeyEvent(k, false));
        }
        if (c.mouseButton) {
            Send(MouseButtonEvent(c.mouseButton, false, 10, 10));
        }
        // The first frame takes in the releases and may still show them; after the second, nothing
        // may be held.
        Frame();
        Frame();
        EXPECT_FALSE(Input::anyKey());
    }
}

TEST_F(KeyboardMouseTest, KeyDownAndUpBetweenFramesIsATap) {
    Send(KeyEvent(SDL_SCANCODE_W, true));
    Send(KeyEvent(SDL_SCANCODE_W, false));
    // Both events are in before this frame, so looking only at the key's final state would miss
    // the tap. The key counts as held, pressed and released in this one frame and is gone in the
    // next.
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(KeyboardMouseTest, HeldKeyHasOneDownEdgeDespiteRepeats) {
    Send(KeyEvent(SDL_SCANCODE_U, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::U));
    // The last argument marks an automatic repeat, which SDL sends as another key-down while a key
    // stays held. It must not count as a new press.
    Send(KeyEvent(SDL_SCANCODE_U, true, true));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::U));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::U));
    Send(KeyEvent(SDL_SCANCODE_U, false));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::U));
}

TEST_F(KeyboardMouseTest, EscapeActsWhenReleased) {
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    Frame();
    // The press alone shows nothing, so code that checks for a held Escape also acts only on
    // release.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, false));
    Frame();
    // Held and released in the same frame, as the main menu's back check wants.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(KeyboardMouseTest, TextAndBackspacesReachTheInputString) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text lives in a fixed array inside the event, so the copy is bounded and ends with a
    // zero.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Fin");
    Send(text);
    // Backspace arrives as a key and not as text. Unlike for game keys, repeats count here, so a
    // press and one repeat give two "\b".
    Send(KeyEvent(SDL_SCANCODE_BACKSPACE, true));
    Send(KeyEvent(SDL_SCANCODE_BACKSPACE, true, true));
    Frame();
    EXPECT_EQ(Input::inputString(), "Fin\b\b");
    // The string holds the text of one frame only; without new events it is empty.
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(KeyboardMouseTest, MouseIsInScreenPixelsFromTheBottomLeft) {
    // A window of half the drawable size, as on a high-density screen.
    keyboard->SetWindowSize({960, 540}, {1920, 1080});
    // The drawable is twice the window, so x is 480 * 2 = 960. The y is 135 * 2 = 270 from the
    // top, which is 1080 - 270 = 810 from the bottom. The motion doubles too, and 5 down becomes
    // -10.
    Send(MouseMotionEvent(480, 135, 10, 5));
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(960, 810));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 20 * InputSystem::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10 * InputSystem::kMouseAxisPerPixel);
    // Without a new event the position stays, but the motion must fall to zero or the camera would
    // keep turning.
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(960, 810));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(KeyboardMouseTest, WheelScrolls) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Send(wheel);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), InputSystem::kScrollAxisPerNotch);
    // The same wheel value with the flipped direction must scroll the other way.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -InputSystem::kScrollAxisPerNotch);
}

TEST_F(KeyboardMouseTest, LeftClickPressesTheButtonUnderIt) {
    GameObject* canvas = MakeCanvas();
    GameObject* ok = MakeImage("Ok", canvas, 800, 400, 200, 100);
    auto* button = ok->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();

    // The button covers x 800 to 1000 and y 400 to 500, so this is its middle; SdlY turns 450 into
    // 630 from the top.
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 900, SdlY(450)));
    Frame();
    EXPECT_TRUE(button->isPointerDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "a press on the UI is no attack";
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 900, SdlY(450)));
    Frame();
    EXPECT_EQ(clicks, 1);

    // Down on the button, up away from it: no click.
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 900, SdlY(450)));
    // Both events come before one frame, so the release has to be judged at its own position and
    // not at that of the press.
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 100, SdlY(100)));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(KeyboardMouseTest, LeftPressOnTheGameViewAttacks) {
    // A see-through panel over the whole view, as gameplay screens have.
    MakeImage("Panel", MakeCanvas(), 0, 0, 1920, 1080)->GetComponent<Image>()->color = {0, 0, 0, 0};
    Frame();
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 300, 300));
    Frame();
    // The panel lies under the pointer, yet the press reaches the game, unlike the one on the
    // button above.
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // A frame without events keeps the attack held.
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 300, 300));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // A quick click between two frames still swings once.
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 300, 300));
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 300, 300));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(KeyboardMouseTest, LosingFocusLetsGoOfTheMouseButtons) {
    Send(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 10, 10));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A window without focus may never get the button-up event, so the source has to release the
    // buttons itself.
    Send(focus);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire2"));
}

}  // namespace
}  // namespace tf::test
