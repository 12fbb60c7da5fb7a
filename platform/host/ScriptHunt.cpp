#include "host/ScriptHunt.h"

#include <algorithm>
#include <cmath>

#include "core/Core.h"
#include "host/ScriptControls.h"

namespace tf {
namespace {

// How close the swimmer steers to its prey: right into it, as a player eats
// a fish or rams a ring.
constexpr float kTouchReach = 0.3f;
// Within biting reach and more than this share of a full turn off the nose
// (about 17 degrees), the swimmer slows to this speed to turn in.
constexpr float kCloseTurn = 0.5f;
constexpr float kCloseSpeed = 0.35f;
// A chase that has not come this much closer ...
constexpr float kCloserBy = 0.5f;
// ... in this many seconds is given up (the prey is out of reach).
constexpr float kChaseSeconds = 5;
// A creature bitten this long without dying is left alone ...
constexpr float kBiteSeconds = 8;
// ... and anything else kept in reach this long without being eaten or passed.
constexpr float kTouchSeconds = 2;
// With no prey about: forward at full speed in a wide turn.
constexpr SwimControls kRoaming{0.3f, 1, false, false};

}  // namespace

HuntSteering::Result HuntSteering::Steer(const std::vector<std::string>& tags, float within,
                                         float dt) {
    Result r;
    GameObject* swimmer = Engine::Current().FindWithTag("Player");
    if (!swimmer) {
        steering_.Hold({});
        SetKeyHeld(kAttackKey, false);
        return r;
    }
    GameObject* prey = StillHunted(*swimmer, within) ? prey_.Get() : Choose(*swimmer, tags, within);
    if (!prey) {
        prey_ = nullptr;
        steering_.Hold(kRoaming);
        SetKeyHeld(kAttackKey, false);
        return r;
    }
    const bool creature = IsDead(*prey).has_value();
    const Transform& t = swimmer->transform();
    const Vector3 at = prey->transform().position();
    r.prey = prey;
    r.distance = glm::length(at - t.position());
    r.inReach = r.distance <= kBiteReach;
    SwimControls controls = SteerToward(t.position(), t.forward(), t.right(), at, kTouchReach);
    if (r.inReach && std::abs(controls.horizontal) > kCloseTurn) {
        // Close by and off the nose: slow down to turn in rather than circle it.
        controls.vertical = std::min(controls.vertical, kCloseSpeed);
    }
    steering_.Hold(controls);
    SetKeyHeld(kAttackKey, r.inReach && creature);
    Follow(prey, r.distance, r.inReach, creature ? kBiteSeconds : kTouchSeconds, dt);
    return r;
}

void HuntSteering::Release() {
    steering_.Release();
    SetKeyHeld(kAttackKey, false);
    prey_ = nullptr;
}

bool HuntSteering::StillHunted(const GameObject& swimmer, float within) const {
    GameObject* prey = prey_.Get();
    return prey && prey->activeInHierarchy() && Huntable(swimmer, *prey) &&
           glm::length(prey->transform().position() - swimmer.transform().position()) <= within;
}

GameObject* HuntSteering::Choose(const GameObject& swimmer, const std::vector<std::string>& tags,
                                 float within) const {
    const Vector3 at = swimmer.transform().position();
    GameObject* best = nullptr;
    float bestDistance = within;
    for (const std::string& tag : tags) {
        for (const Ref<GameObject>& candidate : GameObject::FindGameObjectsWithTag(tag)) {
            GameObject* go = candidate.Get();
            if (!go || !Huntable(swimmer, *go)) {
                continue;
            }
            const float distance = glm::length(go->transform().position() - at);
            if (distance <= bestDistance) {
                best = go;
                bestDistance = distance;
            }
        }
    }
    return best;
}

bool HuntSteering::Huntable(const GameObject& swimmer, GameObject& prey) const {
    return &prey != &swimmer && !prey.transform().IsChildOf(swimmer.transform()) &&
           !IsDead(prey).value_or(false) && !PassedOver(prey);
}

bool HuntSteering::PassedOver(const GameObject& prey) const {
    return std::any_of(passedOver_.begin(), passedOver_.end(),
                       [&](const Ref<GameObject>& p) { return p.Get() == &prey; });
}

void HuntSteering::Follow(GameObject* prey, float distance, bool inReach, float reachLimit,
                          float dt) {
    if (prey_.Get() != prey) {
        prey_ = prey;
        closest_ = distance;
        sinceCloser_ = 0;
        inReachFor_ = 0;
    }
    if (distance < closest_ - kCloserBy) {
        closest_ = distance;
        sinceCloser_ = 0;
    } else if (!inReach) {
        sinceCloser_ += dt;
    }
    inReachFor_ = inReach ? inReachFor_ + dt : 0;
    if (sinceCloser_ > kChaseSeconds || inReachFor_ > reachLimit) {
        // Remembered while it lives: the objects of an unloaded scene drop out.
        std::erase_if(passedOver_, [](const Ref<GameObject>& p) { return !p; });
        passedOver_.push_back(prey_);
        prey_ = nullptr;
    }
}

}  // namespace tf
