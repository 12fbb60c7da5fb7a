/*
 * Converts between key codes, their two spellings and mouse button numbers. Both name tables are
 * indexed by the enumerator's value, so a new key needs an entry at the same position in each. The
 * static_assert catches a missing or extra entry, but not two entries in the wrong order.
 */
#include "input/KeyCode.h"

#include <cctype>
#include <iterator>

namespace tf {
namespace {

// Both tables follow the order of the enumeration.
// clang-format off
constexpr std::string_view kEnumNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
    "Keypad8", "Keypad9",
    "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEnter",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow",
    "Space", "Escape", "Return", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket",
    "RightBracket", "Backslash", "BackQuote",
    "Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4",
};

constexpr std::string_view kShortNames[] = {
    "none",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]",
    "[.]", "[/]", "[*]", "[-]", "[+]", "enter",
    "up", "down", "right", "left",
    "space", "escape", "return", "tab", "backspace", "delete", "insert", "home", "end", "page up",
    "page down",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "-", "=", ",", ".", "/", ";", "'", "[", "]", "\\", "`",
    "mouse 0", "mouse 1", "mouse 2", "mouse 3", "mouse 4",
};
// clang-format on
static_assert(std::size(kEnumNames) == kKeyCount && std::size(kShortNames) == kKeyCount);

// Folds case one byte at a time. The casts to unsigned char are needed because tolower is
// undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The argument only selects the overload by its type; its value is ignored. The span refers to a
// constant table, so it stays valid for the whole run.
std::span<const std::string_view> TfEnumNames(KeyCode) {
    return kEnumNames;
}

// A code outside the enumeration reads as "none", the same as None itself.
std::string_view KeyName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kKeyCount ? kShortNames[i] : std::string_view("none");
}

// The search starts at 1, so "none" is an unknown name and not a key. "1" gives Alpha1 while "[1]"
// gives Keypad1, and "enter" gives KeypadEnter while "return" gives Return.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (size_t i = 1; i < kKeyCount; ++i) {
        if (EqualsIgnoreCase(name, kShortNames[i]) || EqualsIgnoreCase(name, kEnumNames[i])) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

// Relies on Mouse0 to Mouse4 being consecutive: Mouse3 is three places after Mouse0 and gives 3.
int MouseButtonOf(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4) {
        return static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    }
    return -1;
}

}  // namespace tf
