/*
 * Moves the shark through its CharacterController and picks its swim animation from the same input
 * axes. Start collects the components, taking model and animation mode from AttackTriggerC and the
 * state names from PlayerMecanimAnimationC. Update then reads input, moves and animates, unless
 * the shark is frozen or time stands still. useMecanim chooses between animator parameters and
 * cross-fades of clips. Hits on terrain tilt the transform, which also turns the direction the
 * next Update moves in.
 */
#include "player/UnderwaterControllerC.h"

#include <algorithm>
#include <cmath>

#include "anim/Animation.h"
#include "input/Input.h"
#include "player/AttackTriggerC.h"
#include "player/CharacterMotorC.h"
#include "player/PlayerMecanimAnimationC.h"
#include "player/StatusC.h"

namespace tf {

void UnderwaterControllerC::Reflect(TypeBuilder<UnderwaterControllerC>& t) {
    TF_FIELD(t, motor);
    TF_FIELD(t, swimSpeed);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, swimIdle);
    TF_FIELD(t, swimForward);
    TF_FIELD(t, swimRight);
    TF_FIELD(t, swimLeft);
    TF_FIELD(t, swimBack);
    TF_FIELD(t, animationSpeed);
    TF_FIELD(t, surfaceExit);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, animator);
    TF_FIELD(t, moveHorizontalState);
    TF_FIELD(t, moveVerticalState);
    TF_FIELD(t, jumpState);
    TF_FIELD(t, x);
    TF_FIELD(t, swimUp);
    TF_FIELD(t, controller);
    TF_FIELD(t, stat);
    TF_FIELD(t, UpperLimit);
    TF_FIELD(t, LowerLimit);
    TF_FIELD(t, C_Height);
    t.Op("MecanimEnterWater", &UnderwaterControllerC::MecanimEnterWater);
    t.Op("MecanimExitWater", &UnderwaterControllerC::MecanimExitWater);
}
TF_REGISTER(UnderwaterControllerC)

namespace {

// Blends two orientations along the straight line between them, renormalised.
Quaternion Nlerp(const Quaternion& from, Quaternion to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping the sign when the dot product is negative makes the
    // blend take the shorter way round.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void UnderwaterControllerC::Start() {
    stat = GetComponent<StatusC>();
    C_Height = transform().position().y;
    motor = GetComponent<CharacterMotorC>();

    auto* attacker = GetComponent<AttackTriggerC>();
    if (attacker) {
        useMecanim = attacker->useMecanim;
    }
    controller = GetComponent<CharacterController>();
    mainModel = attacker ? attacker->mainModel : Ref<GameObject>{};
    // Without an attack component, or with one that names no model, this object serves as the
    // model.
    if (!mainModel) {
        mainModel = &gameObject();
    }

    if (useMecanim) {
        if (auto* mecanim = GetComponent<PlayerMecanimAnimationC>()) {
            animator = mecanim->animator;
            moveHorizontalState = mecanim->moveHorizontalState;
            moveVerticalState = mecanim->moveVerticalState;
            jumpState = mecanim->jumpState;
        }
        // The clip speeds below belong to the legacy Animation component, so the state machine
        // path ends here.
        return;
    }
    if (auto* anim = mainModel->GetComponent<Animation>()) {
        for (const auto* clip : {&swimForward, &swimRight, &swimLeft, &swimBack}) {
            if (*clip) {
                // A clip that the Animation component does not hold has no state and is passed
                // over.
                if (AnimationState* state = anim->GetState((*clip)->name)) {
                    state->speed = animationSpeed;
                }
            }
        }
    }
}

void UnderwaterControllerC::Update() {
    if (stat && stat->freeze) {
        // The motor keeps its own input direction, so returning without clearing it would leave
        // the last one in force.
        if (motor) {
            motor->inputMoveDirection = Vector3{0, 0, 0};
        }
        return;
    }
    if (Time::timeScale == 0) {
        return;
    }

    // Holding both keys keeps rising.
    const bool rise = Input::GetKey(KeyCode::U);
    const bool dive = Input::GetKey(KeyCode::I);
    // swimUp ends up as 2, -2 or 0. Because 2 is longer than 1, either key alone brings the move
    // to full speed: with the forward axis at 1, (0, 2, 1) becomes about (0, 0.89, 0.45), or 4.5
    // units up and 2.2 forward per second at swimSpeed 5.
    if (rise && swimUp != 2) {
        swimUp = 2;
    } else if (!rise && dive && swimUp != -2) {
        swimUp = -2;
    } else if (!rise && !dive && swimUp != 0) {
        swimUp = 0;
    }

    // Small pushes move slowly: a vector of length L moves at min(L, 1)^2.
    Vector3 move{0, swimUp, Input::GetAxis("Vertical")};
    const float lengthSq = Vec3::SqrMagnitude(move);
    // The check keeps a zero vector from being normalised. As an example of the squaring, a
    // forward axis of 0.5 alone gives 0.25, which is 1.25 units per second at swimSpeed 5.
    if (lengthSq >= 1e-10f) {
        const float length = std::min(std::sqrt(lengthSq), 1.0f);
        move = Vec3::Normalized(move) * (length * length);
    }
    if (controller) {
        // The rotation turns the move from the shark's own frame into world space, so forward
        // follows the nose, up or down as well.
        controller->Move(transform().rotation() * move * swimSpeed * Time::deltaTime);
    }

    // The horizontal axis only picks animations here; it adds nothing to the move above.
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    if (useMecanim) {
        if (animator) {
            animator->SetFloat(moveHorizontalState, horizontal);
            animator->SetFloat(moveVerticalState, vertical);
            // The tail beats faster the faster the shark swims.
            animator->SetFloat(kSwimRate, std::clamp(std::fabs(vertical) * swimSpeed / kCruiseSpeed,
                                                     kMinSwimRate, kMaxSwimRate));
        }
        return;
    }
    // Sideways input wins over forward and back, and values within 0.1 of zero count as no input.
    if (horizontal > 0.1f) {
        CrossFadeClip(swimRight);
    } else if (horizontal < -0.1f) {
        CrossFadeClip(swimLeft);
    } else if (vertical > 0.1f) {
        CrossFadeClip(swimForward);
    } else if (vertical < -0.1f) {
        CrossFadeClip(swimBack);
    } else {
        CrossFadeClip(swimIdle);
    }
}

void UnderwaterControllerC::CrossFadeClip(const Ref<AnimationClip>& clip) {
    if (!clip || !mainModel) {
        return;
    }
    if (auto* anim = mainModel->GetComponent<Animation>()) {
        anim->CrossFade(clip->name);
    }
}

void UnderwaterControllerC::MecanimEnterWater() {
    // Mode and animator are read again here, so a change made since Start takes effect.
    if (auto* attacker = GetComponent<AttackTriggerC>()) {
        useMecanim = attacker->useMecanim;
    }
    if (auto* mecanim = GetComponent<PlayerMecanimAnimationC>()) {
        animator = mecanim->animator;
    }
    if (animator) {
        animator->SetBool(jumpState, false);
        animator->SetTrigger("enterWater");
    }
}

void UnderwaterControllerC::MecanimExitWater() {
    if (animator) {
        animator->SetBool(jumpState, true);
        animator->Play(jumpState);
    }
}

void UnderwaterControllerC::OnControllerColliderHit(ControllerColliderHit& hit) {
    // Goes on only for a surface that faces upwards and is hit while moving down, which leaves out
    // walls, ceilings and contacts while rising.
    if (hit.normal.y <= 0 || hit.moveDirection.y >= 0 || !hit.collider) {
        return;
    }
    if (hit.collider->gameObject().name.find("Terrain") == std::string::npos) {
        return;
    }
    Transform& t = transform();
    const Quaternion current = t.rotation();
    // The correction is the shortest turn from the shark's up to the surface normal. It multiplies
    // from the left because both vectors are in world space.
    const Quaternion aligned = Quat::FromToRotation(t.up(), hit.normal) * current;
    // Each hit covers a part of the remaining tilt, about 0.033 of it at 60 frames per second.
    // Nlerp clamps the part to 1, so a frame of half a second or more lands on the slope without
    // passing it.
    t.SetRotation(Nlerp(current, aligned, 2 * Time::deltaTime));
}

}  // namespace tf
