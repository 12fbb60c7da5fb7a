#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimationClip.h"
#include "core/Object.h"

namespace tf {

class Animation;
class Transform;

// One clip as the legacy player plays it: its own time, speed, layer and
// blend weight. States belong to their Animation and live as long as it.
class AnimationState {
public:
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    int layer = 0;
    float weight = 0;
    float time = 0;                         // play time in seconds
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own
    bool enabled = false;                   // playing

    float length() const { return clip ? clip->length : 0.f; }
    // Play time in lengths of the clip: 0 at the start, 1 at the end.
    float normalizedTime() const;
    void SetNormalizedTime(float value);
    // The wrap mode in force (the clip's when this state says Default).
    WrapMode EffectiveWrapMode() const;

    // Limits the state to the given part and, when recursive, the parts
    // below it. A Transform names its part by its object's name (and its
    // children's); a path is looked up below the player's object, and when
    // it is not there its last name stands for the part.
    void AddMixingTransform(const Transform& mix, bool recursive = true);
    void AddMixingTransform(std::string_view path, bool recursive = true);
    void AddMixingTransform(const Transform* mix, bool recursive = true) {
        if (mix) {
            AddMixingTransform(*mix, recursive);
        }
    }
    void RemoveMixingTransforms() { mixing_.clear(); }
    // The parts this state may drive; null when it drives the whole model.
    const std::vector<std::string>* mixingParts() const {
        return mixing_.empty() ? nullptr : &mixing_;
    }
    bool DrivesPart(std::string_view part) const;

private:
    friend class Animation;
    void Begin();
    void Halt();
    void FadeTo(float target, float seconds, bool stopAtZero);

    Ref<Animation> owner_;
    std::vector<std::string> mixing_;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;  // weight per second; 0 when not fading
    bool stopWhenFaded_ = false;
};

}  // namespace tf
