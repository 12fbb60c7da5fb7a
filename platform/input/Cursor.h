#pragma once

#include "core/Reflection.h"

namespace tf {

enum class CursorLockMode { None, Locked, Confined };
TF_ENUM_NAMES(CursorLockMode, "None", "Locked", "Confined")

// The mouse cursor as the game wants it: locked to the window centre (for
// steering with the mouse) or free, shown or hidden. The state belongs to the
// current engine; the mouse device applies it to the window.
class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace tf
