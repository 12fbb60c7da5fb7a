#pragma once

#include "core/Core.h"
#include "player/HitTargets.h"

namespace tf {

class MissionHub;

// A shore prop that pays score each time the shark smashes it, shows the
// points it paid and, a little later, stops colliding so that its pieces
// lie where they fell.
class PropsDestroyer : public Behaviour, public SmashableProp {
public:
    TF_COMPONENT(PropsDestroyer, Behaviour)

    Ref<GameObject> popUp;  // floating-text template; without it nothing is paid
    int Gain = 0;           // score per hit
    Ref<GameObject> Player;
    Ref<MissionHub> QM;

    // How long after a hit each of the prop's colliders goes.
    static constexpr float kColliderDelay = 2;

    void Start() override;

    // A hit on the prop; explode says it was smashed (every hit is).
    void DestroyProp(bool explode) override;
    Coroutine DestroyNow(bool explode);

private:
    // The score and its popup.
    void PayOut();
};

}  // namespace tf
