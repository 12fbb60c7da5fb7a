#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Engine.h"
#include "input/Cursor.h"
#include "input/InputFrame.h"
#include "input/InputSource.h"
#include "input/ScriptInput.h"

namespace tf {

// The virtual controls of one engine: it polls the sources at the start of
// every frame and settles the frame's keys, buttons and axes, with the
// pressed and released edges, so that every component reads the same values
// for the whole frame. Input and Cursor read and write it through the
// current engine; a new engine starts with nothing held.
//
// Edges: a key (button, mouse button) reads "down" for exactly the one frame
// in which it is first seen held, and "up" for the frame in which it is
// first seen released. A tap (down and up again between two frames) reads
// held, down and up in the same frame.
//
// Axes are not smoothed: GetAxis and GetAxisRaw read the same value. From
// keys an axis is -1, 0 or 1 (both directions held cancel out); analog
// sources give their value; of keys and sources the value farthest from 0
// counts. "Mouse X"/"Mouse Y" are the mouse motion in pixels × 0.1 and
// "Mouse ScrollWheel" is wheel notches × 0.1. An override (bot scripts,
// tests) replaces whatever the sources say. Exact values keep bot runs
// reproducible.
class InputSystem final : public EngineSystem {
public:
    static constexpr int kOrder = -1000;
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollAxisPerNotch = 0.1f;

    InputSystem();
    int Order() const override { return kOrder; }
    void SampleInput() override;

    // Sources are polled in the order added, after the script source.
    InputSource& AddSource(std::unique_ptr<InputSource> source);
    void RemoveSource(const InputSource& source);
    ScriptInput& script() { return script_; }

    void SetAxisOverride(std::string_view name, float value);
    void ClearAxisOverride(std::string_view name);
    void ClearAxisOverrides();

    // The settled state of the current frame. Unknown axis or button names
    // log an error once and read 0 / false.
    float Axis(std::string_view name);
    bool Key(KeyCode key) const { return Pick(key, held_, mouse_, &Edge::held); }
    bool KeyDown(KeyCode key) const { return Pick(key, down_, mouse_, &Edge::down); }
    bool KeyUp(KeyCode key) const { return Pick(key, up_, mouse_, &Edge::up); }
    bool Button(std::string_view name);
    bool ButtonDown(std::string_view name);
    bool ButtonUp(std::string_view name);
    bool MouseButton(int button);
    bool MouseButtonDown(int button);
    bool MouseButtonUp(int button);
    bool AnyKey() const;
    bool AnyKeyDown() const;
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 scrollDelta() const { return scroll_; }
    const std::string& inputString() const { return text_; }
    const std::vector<Touch>& touches() const { return touches_; }

    // What the player did this frame, as a recording keeps it: the keys and
    // mouse buttons held (taps included), the virtual buttons a device held
    // without a key, every axis value, and the UI buttons the pointer pressed.
    struct Snapshot {
        std::vector<std::string> keys;  // key names ("W", "Mouse0") and button names ("Fire2")
        std::vector<std::pair<std::string, float>> axes;
        std::vector<std::string> clicks;  // object paths
    };
    Snapshot TakeSnapshot() const;
    // A device pressed the UI button at this path with the pointer; it
    // counts for the frame being sampled, or for the next one when it comes
    // between frames.
    void ReportClick(std::string path);

    // Reports a bad name once per engine and name.
    void ReportOnce(std::string_view kind, std::string_view name);

    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;

private:
    struct Edge {
        bool held = false;
        bool down = false;
        bool up = false;
        bool prev = false;
        void Settle(bool now, bool tapped);
    };
    enum class AxisKind { Keys, MouseX, MouseY, Scroll, Source };
    struct AxisState {
        std::string name;
        AxisKind kind = AxisKind::Source;
        std::vector<KeyCode> negative;
        std::vector<KeyCode> positive;
        float value = 0;
    };
    struct ButtonState {
        std::string name;
        std::vector<KeyCode> keys;  // mouse buttons as Mouse0..Mouse4
        Edge edge;
    };
    struct Override {
        std::string name;
        float value;
    };

    static bool Pick(KeyCode key, const InputFrame::KeySet& keys,
                     const std::array<Edge, kMouseButtons>& mouse, bool Edge::*field);
    bool HeldIn(const InputFrame& frame, const std::vector<KeyCode>& keys, bool tapped) const;
    void AddAxis(std::string_view name, AxisKind kind, std::vector<KeyCode> negative = {},
                 std::vector<KeyCode> positive = {});
    void AddButton(std::string_view name, std::vector<KeyCode> keys);
    const ButtonState* FindButton(std::string_view name);
    const Edge* FindMouse(int button);
    void SettleAxes();

    ScriptInput script_;
    std::vector<std::unique_ptr<InputSource>> sources_;
    InputFrame frame_;

    InputFrame::KeySet held_, down_, up_, prev_;
    std::array<Edge, kMouseButtons> mouse_{};
    std::vector<ButtonState> buttons_;
    std::vector<AxisState> axes_;
    std::vector<Override> overrides_;
    Vector2 mousePosition_{0, 0};
    Vector2 mouseDelta_{0, 0};
    Vector2 scroll_{0, 0};
    std::string text_;
    std::vector<Touch> touches_;
    std::vector<std::string> reported_;
    std::vector<std::string> clicks_;
    size_t framedClicks_ = 0;  // clicks_ seen by the current frame
};

}  // namespace tf
