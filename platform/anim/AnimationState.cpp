/*
 * Holds the play time, wrap mode, part limits and fade settings of one clip in a player. The
 * owning Animation drives it through Begin, Halt and FadeTo; a fade is only set up here, as a
 * target and a rate, and the weight is not stepped. The wrap mode is looked up in the state, then
 * the player, then the clip.
 */
#include "anim/AnimationState.h"

#include <algorithm>

#include "anim/Animation.h"
#include "core/GameObject.h"
#include "core/Transform.h"

namespace tf {
namespace {
void CollectNames(const Transform& t, bool recursive, std::vector<std::string>& out) {
    const std::string& name = t.gameObject().name;
    if (std::find(out.begin(), out.end(), name) == out.end()) {
        out.push_back(name);
    }
    // Children are visited even when the name was already listed, since their own names may be
    // new.
    if (recursive) {
        for (const Transform* child : t.children()) {
            CollectNames(*child, true, out);
        }
    }
}
}  // namespace

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0 ? time / len : 0.f;
}

void AnimationState::SetNormalizedTime(float value) {
    time = value * length();
}

WrapMode AnimationState::EffectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) {
        return wrapMode;
    }
    if (const Animation* a = owner_.Get(); a && a->wrapMode != WrapMode::Default) {
        return a->wrapMode;
    }
    return clip ? clip->wrapMode : WrapMode::Once;
}

void AnimationState::AddMixingTransform(const Transform& mix, bool recursive) {
    CollectNames(mix, recursive, mixing_);
}

void AnimationState::AddMixingTransform(std::string_view path, bool recursive) {
    if (const Animation* a = owner_.Get()) {
        if (const Transform* found = a->transform().Find(path)) {
            AddMixingTransform(*found, recursive);
            return;
        }
    }
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept: "Body/Jaw" and "Jaw" both
    // give "Jaw".
    std::string_view last = path.substr(path.find_last_of('/') + 1);
    if (!last.empty() && std::find(mixing_.begin(), mixing_.end(), last) == mixing_.end()) {
        mixing_.emplace_back(last);
    }
}

bool AnimationState::DrivesPart(std::string_view part) const {
    return mixing_.empty() || std::find(mixing_.begin(), mixing_.end(), part) != mixing_.end();
}

void AnimationState::Begin() {
    enabled = true;
}

void AnimationState::Halt() {
    enabled = false;
    time = 0;
    weight = 0;
    fadeRate_ = 0;
    stopWhenFaded_ = false;
}

void AnimationState::FadeTo(float target, float seconds, bool stopAtZero) {
    fadeTarget_ = target;
    stopWhenFaded_ = stopAtZero;
    float distance = std::abs(target - weight);
    if (distance <= 0) {
        fadeRate_ = 0;
        // Already at zero, so no fade will run that could stop the state later.
        if (stopAtZero && target <= 0) {
            Halt();
        }
        return;
    }
    // A rate without a sign: going from 0.25 to 1 in 0.3 seconds gives 2.5 per second.
    fadeRate_ = distance / seconds;
}

}  // namespace tf
