/*
 * Keeps one list of clip players and one of state machines, and each frame advances the active
 * ones, players first. Components may come and go while Animate walks the lists, so Remove only
 * empties a slot and sets dirty_, and the slots are erased after both loops.
 */
#include "anim/AnimationSystem.h"

#include <algorithm>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "core/Time.h"

namespace tf {
namespace {
// A component listed twice would advance twice a frame. New entries go to the end, so one added to
// the list being walked still gets its turn in that pass.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& r : list) {
        if (r == &item) {
            return;
        }
    }
    list.emplace_back(&item);
}
// Leaves a hole, so that a component that disables another during the
// pass does not shift the list under the loop.
template <class T>
bool Clear(std::vector<Ref<T>>& list, T& item) {
    for (Ref<T>& r : list) {
        if (r == &item) {
            r.Reset();
            return true;
        }
    }
    return false;
}
// Skips the holes, so the counts are right even before the next Animate erases them.
template <class T>
size_t Live(const std::vector<Ref<T>>& list) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [](const Ref<T>& r) { return r != nullptr; }));
}
}  // namespace

void AnimationSystem::Add(Animation& a) {
    AddOnce(players_, a);
}
void AnimationSystem::Remove(Animation& a) {
    dirty_ |= Clear(players_, a);
}
void AnimationSystem::Add(Animator& a) {
    AddOnce(machines_, a);
}
void AnimationSystem::Remove(Animator& a) {
    dirty_ |= Clear(machines_, a);
}
size_t AnimationSystem::PlayerCount() const {
    return Live(players_);
}
size_t AnimationSystem::MachineCount() const {
    return Live(machines_);
}

void AnimationSystem::Animate() {
    Engine& engine = Engine::Current();
    // Goes by index and reads the size on each turn, because an Add during the pass can reallocate
    // the vector.
    for (size_t i = 0; i < players_.size(); ++i) {
        Animation* a = players_[i].Get();
        if (!a) {
            // A Ref can also turn null without Remove, when its component is destroyed.
            dirty_ = true;
        } else if (a->isActiveAndEnabled()) {
            engine.Guard(*a, "Animate", [&] { a->Advance(Time::deltaTime); });
        }
    }
    for (size_t i = 0; i < machines_.size(); ++i) {
        Animator* a = machines_[i].Get();
        if (!a) {
            dirty_ = true;
        } else if (a->isActiveAndEnabled()) {
            float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime
                                                                         : Time::deltaTime;
            engine.Guard(*a, "Animate", [&] { a->Advance(dt); });
        }
    }
    if (dirty_) {
        std::erase_if(players_, [](const Ref<Animation>& r) { return r == nullptr; });
        std::erase_if(machines_, [](const Ref<Animator>& r) { return r == nullptr; });
        dirty_ = false;
    }
}

}  // namespace tf
