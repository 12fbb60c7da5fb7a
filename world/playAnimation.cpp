#include "world/playAnimation.h"

#include "anim/Animator.h"

namespace tf {

void playAnimation::Reflect(TypeBuilder<playAnimation>& t) {
    TF_FIELD(t, anim);
    TF_FIELD(t, stateName);
}
TF_REGISTER(playAnimation)

void playAnimation::Start() {
    if (auto* own = GetComponent<Animator>()) {
        anim = own;
    }
}

void playAnimation::Update() {
    Animator* a = anim.Get();
    if (!a) {
        return;
    }
    // Asked every frame, but only a change restarts the state: playing the
    // state it is already in from its start would hold the clip at its first
    // frame. A transition away is undone where the clip had got to.
    if (a->GetCurrentStateName() != stateName) {
        a->Play(stateName);
    } else if (a->IsInTransition() && a->GetNextStateName() != stateName) {
        a->Play(stateName, a->GetCurrentStateInfo().normalizedTime);
    }
}

}  // namespace tf
