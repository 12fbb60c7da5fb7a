#pragma once

#include <string>
#include <string_view>

namespace tf {

// How a bot script touches the game: the same buttons and virtual controls
// a player uses.

// Presses the button at the object path, only if a player could (active in
// the hierarchy, interactable). Returns "" or why it was not pressed.
std::string ClickButton(std::string_view path);
// Presses the one shown button whose label reads so; the same kind of answer.
std::string ClickLabel(std::string_view label);
// Holds a virtual axis at value from the next frame on, until released.
void HoldAxis(std::string_view axis, float value);
void ReleaseAxis(std::string_view axis);
// Holds or releases a key ("U", "space", "LeftShift") from the next frame on;
// a name that is no key stands for a virtual button ("Fire2", "Jump").
void SetKeyHeld(std::string_view key, bool held);

}  // namespace tf
