/*
 * Limits the listed clips to the upperBody transform, once, in Start. It finds the model's
 * Animation component, makes sure each clip has a state there, and adds the mixing transform to
 * that state. MountLegacyC is only registered here as a record.
 */
#include "player/UpperBodyAnimationMixC.h"

#include "anim/Animation.h"
#include "player/StatusC.h"

namespace tf {

void UpperBodyAnimationMixC::Reflect(TypeBuilder<UpperBodyAnimationMixC>& t) {
    TF_FIELD(t, mainModel);
    TF_FIELD(t, upperBody);
    TF_FIELD(t, animationFile);
}
TF_REGISTER(UpperBodyAnimationMixC)

void MountLegacyC::Reflect(TypeBuilder<MountLegacyC>& t) {
    TF_FIELD(t, idleAnimation);
    TF_FIELD(t, movingAnimation);
    TF_FIELD(t, getOnAnimation);
    TF_FIELD(t, getOffAnimation);
    TF_FIELD(t, ridingAnimation);
}
TF_REGISTER_RECORD(MountLegacyC)

void UpperBodyAnimationMixC::Start() {
    if (!mainModel) {
        if (auto* status = GetComponent<StatusC>()) {
            mainModel = status->mainModel;
        }
    }
    auto* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr;
    if (!clips || !upperBody) {
        return;
    }
    for (const Ref<AnimationClip>& clip : animationFile) {
        // The first empty entry ends the list, so clips placed after it are not mixed.
        if (!clip) {
            break;
        }
        // A clip must be added before its state can be fetched, as the next step uses that state
        // unchecked.
        if (!clips->GetState(clip->name)) {
            clips->AddClip(clip, clip->name);
        }
        clips->GetState(clip->name)->AddMixingTransform(upperBody.Get());
    }
}

}  // namespace tf
