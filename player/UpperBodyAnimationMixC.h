#pragma once

#include <vector>

#include "anim/AnimationClip.h"
#include "core/Core.h"

namespace tf {

// Restricts legacy clips to the upper body: each listed clip moves only the
// upperBody part and what hangs from it.
class UpperBodyAnimationMixC : public Behaviour {
public:
    TF_COMPONENT(UpperBodyAnimationMixC, Behaviour)

    Ref<GameObject> mainModel;  // the status's model when empty
    Ref<Transform> upperBody;
    std::vector<Ref<AnimationClip>> animationFile = std::vector<Ref<AnimationClip>>(1);

    void Start() override;
};

// The clips of a rideable mount (no behaviour of its own).
struct MountLegacyC {
    TF_RECORD(MountLegacyC)
    Ref<AnimationClip> idleAnimation;
    Ref<AnimationClip> movingAnimation;
    Ref<AnimationClip> getOnAnimation;
    Ref<AnimationClip> getOffAnimation;
    Ref<AnimationClip> ridingAnimation;
};

}  // namespace tf
