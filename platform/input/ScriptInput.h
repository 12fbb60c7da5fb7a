#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/InputSource.h"

namespace tf {

// The source behind Input's direct calls (SetKeyState, SetButtonState...):
// what bot scripts and tests hold down. Held keys stay held until released;
// taps and typed text are reported to the next frame only.
class ScriptInput final : public InputSource {
public:
    void SetKey(KeyCode key, bool held);
    void TapKey(KeyCode key);
    void SetButton(std::string_view name, bool held);
    void TapButton(std::string_view name);
    void SetMouseButton(int button, bool held);
    void SetMousePosition(Vector2 position);
    void AddMouseDelta(Vector2 pixels);
    void TypeText(std::string_view utf8);
    // Lets go of everything.
    void ReleaseAll();

    void Poll(InputFrame& frame) override;

private:
    InputFrame::KeySet keys_;
    InputFrame::KeySet taps_;
    std::array<bool, kMouseButtons> mouse_{};
    std::vector<std::string> buttons_;
    std::vector<std::string> buttonTaps_;
    std::optional<Vector2> mousePosition_;
    Vector2 mouseDelta_{0, 0};
    std::string text_;
};

}  // namespace tf
