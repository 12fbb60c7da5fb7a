#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tf {

// Keys of the keyboard (and the mouse buttons under their key names), as the
// game reads them through the virtual controls.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Space, Escape, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
    BackQuote,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
};
// clang-format on

inline constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Mouse4) + 1;

// The enumerator names ("A", "Alpha1", "LeftShift"), in order; scene files
// spell key fields this way.
std::span<const std::string_view> TfEnumNames(KeyCode);

// The short name of a key as game scripts write it: "a", "1", "space",
// "left shift", "up", "[1]" (keypad), "f1", "mouse 0".
std::string_view KeyName(KeyCode key);

// A key by its short name or its enumerator name, ignoring case ("u", "U",
// "space", "Space", "LeftShift", "left shift"). Nullopt for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);

// The mouse button a key name stands for (Mouse0 -> 0), or -1.
int MouseButtonOf(KeyCode key);

}  // namespace tf
