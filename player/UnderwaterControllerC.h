#pragma once

#include <string>

#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "core/Core.h"
#include "physics/CharacterController.h"

namespace tf {

class CharacterMotorC;
class StatusC;

// The shark's swim controller: every frame it turns the forward axis and the
// rise (U) and dive (I) keys into a displacement in the shark's own frame,
// moves the character controller by it and drives the swim animations, on a
// state machine or with legacy clips.
class UnderwaterControllerC : public Behaviour {
public:
    TF_COMPONENT(UnderwaterControllerC, Behaviour)

    Ref<CharacterMotorC> motor;
    float swimSpeed = 5;
    Ref<GameObject> mainModel;
    Ref<AnimationClip> swimIdle;
    Ref<AnimationClip> swimForward;
    Ref<AnimationClip> swimRight;
    Ref<AnimationClip> swimLeft;
    Ref<AnimationClip> swimBack;
    float animationSpeed = 1;
    float surfaceExit = 0;
    bool useMecanim = false;
    Ref<Animator> animator;
    std::string moveHorizontalState = "horizontal";
    std::string moveVerticalState = "vertical";
    std::string jumpState = "jump";
    float x = 0;
    float swimUp = 0;
    Ref<CharacterController> controller;
    Ref<StatusC> stat;
    float UpperLimit = 0;
    float LowerLimit = 0;
    float C_Height = 0;

    // The state machine's swim-clip rate: 1 at cruising speed.
    static constexpr const char* kSwimRate = "swimRate";
    static constexpr float kCruiseSpeed = 5;
    static constexpr float kMinSwimRate = 0.5f;
    static constexpr float kMaxSwimRate = 2.5f;

    // Back into the water: the state machine leaves its jump state.
    void MecanimEnterWater();
    // Out of the water: the state machine plays its jump state.
    void MecanimExitWater();

    void Start() override;
    void Update() override;
    // Settles the shark onto sloped sea floor when it swims down against it.
    void OnControllerColliderHit(ControllerColliderHit& hit) override;

private:
    void CrossFadeClip(const Ref<AnimationClip>& clip);
};

}  // namespace tf
