#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "input/KeyCode.h"
#include "input/Touch.h"

namespace tf {

inline constexpr int kMouseButtons = 5;

// What the input sources report for one frame: keys, mouse buttons and
// virtual buttons held now, those pressed and released again since the last
// frame (taps), analog axis values, mouse motion, typed text and touches.
// Sources add to it; several sources holding the same key simply agree.
// The input system fills a fresh one before every frame and settles the
// frame's controls from it.
//
// Entries for named buttons and axes are kept from frame to frame (only their
// values are reset), so steady play allocates nothing.
class InputFrame {
public:
    using KeySet = std::bitset<kKeyCount>;

    // Empties the frame; the mouse stays where it was.
    void Clear(Vector2 mousePosition);

    void HoldKey(KeyCode key);
    // Pressed and released between two frames: the frame still sees it.
    void TapKey(KeyCode key);
    // A key held on behalf of another control (F or a pad button standing in
    // for the attack key A): the game reads the key, but the axes that keys
    // drive ("Horizontal", "Vertical", "Jump") leave it out, so the stand-in
    // does not also steer.
    void HoldKeyWithoutAxes(KeyCode key);
    void TapKeyWithoutAxes(KeyCode key);
    void HoldMouseButton(int button);
    void TapMouseButton(int button);
    // A virtual button ("Fire2", "Jump") held by a device that has no key
    // for it: a gamepad button, an on-screen button.
    void HoldButton(std::string_view name);
    void TapButton(std::string_view name);
    // An analog value for an axis (a stick, the on-screen stick). Of several
    // values for one axis, the one farthest from 0 counts.
    void SetAxis(std::string_view name, float value);
    // Mouse motion in screen pixels, x to the right, y upwards.
    void AddMouseDelta(Vector2 pixels);
    // Wheel notches; y positive scrolls up (away from the player).
    void AddScroll(Vector2 notches);
    // Screen pixels, origin at the bottom left.
    void SetMousePosition(Vector2 position);
    // Characters typed this frame, UTF-8; '\b' stands for a backspace.
    void AddText(std::string_view utf8);
    void AddTouch(const Touch& touch);

    const KeySet& keysHeld() const { return keysHeld_; }
    const KeySet& keysTapped() const { return keysTapped_; }
    // The keys held or tapped as themselves: those that drive the keyed axes.
    const KeySet& axisKeys() const { return axisKeys_; }
    bool mouseHeld(int button) const;
    bool mouseTapped(int button) const;
    bool buttonHeld(std::string_view name) const;
    bool buttonTapped(std::string_view name) const;
    std::optional<float> axis(std::string_view name) const;
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 scroll() const { return scroll_; }
    Vector2 mousePosition() const { return mousePosition_; }
    const std::string& text() const { return text_; }
    const std::vector<Touch>& touches() const { return touches_; }

    struct NamedButton {
        std::string name;
        bool held = false;
        bool tapped = false;
    };
    struct NamedAxis {
        std::string name;
        float value = 0;
        bool set = false;
    };
    // Every name a source ever reported, with this frame's values.
    const std::vector<NamedButton>& buttons() const { return buttons_; }
    const std::vector<NamedAxis>& axes() const { return axes_; }

private:
    NamedButton& Button(std::string_view name);

    KeySet keysHeld_;
    KeySet keysTapped_;
    KeySet axisKeys_;
    std::array<bool, kMouseButtons> mouseHeld_{};
    std::array<bool, kMouseButtons> mouseTapped_{};
    std::vector<NamedButton> buttons_;
    std::vector<NamedAxis> axes_;
    Vector2 mouseDelta_{0, 0};
    Vector2 scroll_{0, 0};
    Vector2 mousePosition_{0, 0};
    std::string text_;
    std::vector<Touch> touches_;
};

}  // namespace tf
