/*
 * Checks how controls set by script or by a device turn into what game code reads during a frame.
 * A typical test creates an Engine, changes controls through the Input setters or a FakeDevice,
 * runs engine.Frame and reads the result back. Setters change nothing readable until the next
 * Frame call, so the order set, Frame, read matters throughout. KeyWatcher records what Update
 * sees, which lets a test compare a whole run of frames at once; FakeDevice stands beside the
 * script setters as a second source of input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Core.h"
#include "input/Input.h"
#include "input/InputSystem.h"

using namespace tf;

namespace {

constexpr float kDt = 1 / 60.f;

// Reads the controls from Update, where game code reads them.
class KeyWatcher : public Behaviour {
public:
    // Adds one entry to each vector per frame, so index i holds what frame i showed to game code,
    // counting from the watcher's first frame.
    void Update() override {
        held.push_back(Input::GetKey(KeyCode::U));
        down.push_back(Input::GetKeyDown(KeyCode::U));
        up.push_back(Input::GetKeyUp(KeyCode::U));
        vertical.push_back(Input::GetAxis("Vertical"));
    }
    std::vector<bool> held, down, up;
    std::vector<float> vertical;
};

// A device that holds what the test tells it to.
class FakeDevice : public InputSource {
public:
    // Reports the fields afresh at each poll. Nothing is released explicitly: a key, axis or
    // button the test removes from the fields is simply not reported next time, and that counts as
    // letting go.
    void Poll(InputFrame& frame) override {
        for (KeyCode k : keys) {
            frame.HoldKey(k);
        }
        for (const auto& [name, value] : axes) {
            frame.SetAxis(name, value);
        }
        // An empty name means that the device holds no button.
        if (!button.empty()) {
            frame.HoldButton(button);
        }
        frame.AddMouseDelta(mouseDelta);
    }
    std::vector<KeyCode> keys;
    std::vector<std::pair<std::string, float>> axes;
    std::string button;
    // Added again at every poll until the test sets it back to zero, so leaving it set means
    // steady motion rather than one movement.
    Vector2 mouseDelta{0, 0};
};

}  // namespace

TEST(InputEdges, DownAndUpLastExactlyOneFrameAndHeldInBetween) {
    Engine engine;
    auto* w = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    engine.Frame(kDt);  // Start
    Input::SetKeyState(KeyCode::U, true);
    // Three frames with the key held, to tell the one-frame down edge from the lasting held state.
    for (int i = 0; i < 3; ++i) {
        engine.Frame(kDt);
    }
    Input::SetKeyState(KeyCode::U, false);
    engine.Frame(kDt);
    engine.Frame(kDt);

    // Frame 0 had nothing; then three frames held, two released.
    EXPECT_EQ(w->held, (std::vector<bool>{false, true, true, true, false, false}));
    // The press at frame 1 and the release at frame 4 each show once. Frame 4 is the first one run
    // after the key was let go, so held is already false there.
    EXPECT_EQ(w->down, (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(w->up, (std::vector<bool>{false, false, false, false, true, false}));
}

// Game code that reads a control twice within one frame must get the same answer, so a change made
// between frames stays pending.
TEST(InputEdges, ChangesBetweenFramesWaitForTheNextFrame) {
    Engine engine;
    engine.Frame(kDt);
    Input::SetKeyState(KeyCode::Space, true);
    Input::SetAxisOverride("Vertical", 0.5f);
    // These reads still see the frame that has already run; the same controls read as set after
    // the next Frame call.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
}

// Press and release both happen before a frame can look. Without this rule a quick tap would be
// lost, as the key is already up again when the frame starts.
TEST(InputEdges, TapBetweenFramesIsHeldDownAndUpInOneFrame) {
    Engine engine;
    Input::TapKey(KeyCode::Escape);
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    // The up edge was given together with the down edge, so the next frame must not report the
    // release a second time.
    engine.Frame(kDt);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetButton("Cancel"));
}

TEST(InputEdges, KeyNamesReadTheSameKeys) {
    Engine engine;
    Input::SetKeyState(KeyCode::LeftShift, true);
    Input::SetKeyState(KeyCode::Alpha2, true);
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    EXPECT_TRUE(Input::GetKey("2"));
    // Alpha2 answers to "2" but not to the bracketed name, and "u" reads false because that key is
    // not held.
    EXPECT_FALSE(Input::GetKey("[2]"));
    EXPECT_FALSE(Input::GetKey("u"));
}

TEST(InputButtons, EachBindingPressesItsButton) {
    struct Case {
        const char* button;
        KeyCode key;
        int mouse;  // -1: none
    };
    // KeyCode::None marks a row that presses a mouse button instead of a key.
    const Case cases[] = {
        {"Fire1", KeyCode::LeftControl, -1}, {"Fire1", KeyCode::None, 0},
        {"Fire2", KeyCode::LeftAlt, -1},     {"Fire2", KeyCode::None, 1},
        {"Jump", KeyCode::Space, -1},        {"Submit", KeyCode::Return, -1},
        {"Cancel", KeyCode::Escape, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " by " + std::string(KeyName(c.key)) + " / mouse " +
                     std::to_string(c.mouse));
        // A new engine for each row keeps one row's held key from pressing the button in the next.
        Engine engine;
        if (c.key != KeyCode::None) {
            Input::SetKeyState(c.key, true);
        }
        if (c.mouse >= 0) {
            Input::SetMouseButtonState(c.mouse, true);
        }
        engine.Frame(kDt);
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButton(c.button));
        // With nothing changed, a second frame ends the down edge while the button stays held.
        engine.Frame(kDt);
        EXPECT_FALSE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButton(c.button));
    }
}

// A button is held while at least one of its causes holds it. The up edge belongs to the combined
// state: dropping the direct hold while LeftAlt is down gives no edge, and letting go of LeftAlt
// then does.
TEST(InputButtons, HeldDirectlyAndFromAKeyTogetherReleaseOnlyWhenBothLetGo) {
    Engine engine;
    Input::SetButtonState("Fire2", true);
    Input::SetKeyState(KeyCode::LeftAlt, true);
    engine.Frame(kDt);
    Input::SetButtonState("Fire2", false);
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_FALSE(Input::GetButtonUp("Fire2"));
    Input::SetKeyState(KeyCode::LeftAlt, false);
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
}

// Keys reach full value in a single frame with no smoothing, so GetAxis and GetAxisRaw agree.
// Opposite keys cancel: A and D together give -1 + 1 = 0.
TEST(InputAxes, KeysGiveExactValues) {
    struct Case {
        std::vector<KeyCode> keys;
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {{KeyCode::D}, "Horizontal", 1},
        {{KeyCode::A}, "Horizontal", -1},
        {{KeyCode::LeftArrow}, "Horizontal", -1},
        {{KeyCode::A, KeyCode::D}, "Horizontal", 0},
        {{KeyCode::W}, "Vertical", 1},
        {{KeyCode::DownArrow}, "Vertical", -1},
        {{KeyCode::W}, "Horizontal", 0},
        {{KeyCode::Space}, "Jump", 1},
        {{}, "Jump", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        Engine engine;
        for (KeyCode k : c.keys) {
            Input::SetKeyState(k, true);
        }
        engine.Frame(kDt);
        EXPECT_EQ(Input::GetAxis(c.axis), c.value);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.value);
    }
}

// The override wins over W in the first frame, giving -0.25 instead of 1. W is never released, so
// its value returns as soon as the override is cleared.
TEST(InputAxes, OverrideReplacesTheKeysUntilCleared) {
    Engine engine;
    auto* w = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Input::SetKeyState(KeyCode::W, true);
    Input::SetAxisOverride("Vertical", -0.25f);
    engine.Frame(kDt);
    Input::ClearAxisOverride("Vertical");
    engine.Frame(kDt);
    EXPECT_EQ(w->vertical, (std::vector<float>{-0.25f, 1.f}));
}

TEST(InputAxes, SourcesCombineByTheLargestMagnitude) {
    Engine engine;
    // The input system takes ownership of the device; the reference lets the test go on changing
    // it while it is registered. The cast holds because the source added is a FakeDevice.
    auto& device = static_cast<FakeDevice&>(
        engine.System<InputSystem>().AddSource(std::make_unique<FakeDevice>()));
    device.axes = {{"Horizontal", 0.3f}};
    engine.Frame(kDt);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);

    Input::SetKeyState(KeyCode::A, true);
    engine.Frame(kDt);
    // The value furthest from zero wins with its sign kept: 0.3 against -1 gives -1, where adding
    // them would give -0.7.
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.f);

    Input::SetKeyState(KeyCode::A, false);
    device.axes.clear();
    device.mouseDelta = {12, -5};
    engine.Frame(kDt);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // Mouse motion is scaled by a tenth on its way to the axes: 12 becomes 1.2 and -5 becomes
    // -0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
    device.mouseDelta = {0, 0};
    engine.Frame(kDt);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
}

TEST(InputAxes, DeviceKeysAndButtonsCountLikeScriptOnes) {
    Engine engine;
    auto& device = static_cast<FakeDevice&>(
        engine.System<InputSystem>().AddSource(std::make_unique<FakeDevice>()));
    device.keys = {KeyCode::I};
    device.button = "Fire2";
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::I));
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    // Removing a source that still holds controls must release them, with the usual up edges, or
    // they would stay stuck down.
    engine.System<InputSystem>().RemoveSource(device);
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::I));
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
}

TEST(InputNames, UnknownNamesLogOnceAndReadNothing) {
    Engine engine;
    engine.Frame(kDt);
    LogCapture cap;
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.f);
    // The second read is there for the count below: two reads of the same unknown name may log one
    // line, so code that asks every frame does not flood the log.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.f);
    EXPECT_FALSE(Input::GetButtonDown("Fire9"));
    EXPECT_FALSE(Input::GetKey("hyper"));
    EXPECT_EQ(cap.Count("input: unknown axis \"Throttle\""), 1u);
    EXPECT_EQ(cap.Count("input: unknown button \"Fire9\""), 1u);
    EXPECT_EQ(cap.Count("input: unknown key name \"hyper\""), 1u);
}

TEST(InputNames, AnOverrideMakesACustomAxisKnown) {
    Engine engine;
    // Capturing starts before the override is set, so a complaint from either the setter or the
    // getter would be caught.
    LogCapture cap;
    Input::SetAxisOverride("Throttle", 0.75f);
    engine.Frame(kDt);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.75f);
    EXPECT_FALSE(cap.Contains("unknown axis"));
}

TEST(InputNames, EveryKeyParsesFromBothOfItsNames) {
    auto enumNames = TfEnumNames(KeyCode{});
    // The index serves both as key value and as position in enumNames, so this relies on the key
    // values running without gaps. Entry 0 is skipped.
    for (size_t i = 1; i < kKeyCount; ++i) {
        auto key = static_cast<KeyCode>(i);
        SCOPED_TRACE(std::string(enumNames[i]));
        EXPECT_EQ(KeyFromName(enumNames[i]), key);
        EXPECT_EQ(KeyFromName(KeyName(key)), key);
    }
    // Letter case does not matter, and an unknown name gives nullopt rather than some default key.
    EXPECT_EQ(KeyFromName("U"), KeyCode::U);
    EXPECT_EQ(KeyFromName("SPACE"), KeyCode::Space);
    EXPECT_EQ(KeyFromName("nope"), std::nullopt);
}

TEST(InputEngine, ANewEngineStartsWithNothingHeld) {
    {
        // Input and Cursor are reached through static calls, so state could outlive its engine.
        // The block destroys the first engine before the second is made.
        Engine first;
        Input::SetKeyState(KeyCode::U, true);
        Input::SetAxisOverride("Horizontal", 1);
        Cursor::SetLockState(CursorLockMode::Locked);
        Cursor::SetVisible(false);
        first.Frame(kDt);
        // Asserted so that the checks below cannot pass merely because the controls never took
        // hold.
        ASSERT_TRUE(Input::GetKey(KeyCode::U));
        ASSERT_EQ(Input::GetAxis("Horizontal"), 1.f);
    }
    Engine second;
    second.Frame(kDt);
    EXPECT_FALSE(Input::GetKey(KeyCode::U));
    // The key held under the first engine must not show up as a release in the second one either.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::U));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

TEST(InputEngine, TextAndPointerReachTheFrame) {
    Engine engine;
    Input::TypeText("ab");
    Input::SetMousePosition({100, 40});
    engine.Frame(kDt);
    EXPECT_EQ(Input::inputString(), "ab");
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 40));
    // Typed text lasts for one frame, while the pointer keeps its position until it is moved.
    engine.Frame(kDt);
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 40));
}
