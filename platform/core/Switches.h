#pragma once

#include <concepts>

#include "core/Component.h"
#include "core/GameObject.h"

namespace tf {

// Null-safe switches for optional scene references: a panel or behaviour the
// scene leaves out is simply skipped.
inline void Show(GameObject* go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}
inline void Show(const Ref<GameObject>& go, bool on) {
    Show(go.Get(), on);
}
inline bool IsShown(const Ref<GameObject>& go) {
    return go && go->activeSelf();
}

inline void Enable(Behaviour* b, bool on = true) {
    if (b) {
        b->SetEnabled(on);
    }
}
inline void Disable(Behaviour* b) {
    Enable(b, false);
}
template <class T>
requires std::derived_from<T, Behaviour>
void Enable(const Ref<T>& b, bool on = true) {
    Enable(b.Get(), on);
}
template <class T>
requires std::derived_from<T, Behaviour>
void Disable(const Ref<T>& b) {
    Enable(b.Get(), false);
}

}  // namespace tf
