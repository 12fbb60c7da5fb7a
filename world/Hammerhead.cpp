/*
 * Polls the number keys each frame and hands Set the flags to raise and to clear. Turns, the bite
 * and death also start a coroutine that waits and then sets the follow-up flags. The key checks
 * are independent, so with 1 and 2 held together the later one wins: idle is raised, then cleared,
 * and swim stays on.
 */
#include "world/Hammerhead.h"

#include "input/Input.h"

namespace tf {

void Hammerhead::Reflect(TypeBuilder<Hammerhead>& t) {
    TF_FIELD(t, hammerhead);
}
TF_REGISTER(Hammerhead)

void Hammerhead::Start() {
    hammerhead = GetComponent<Animator>();
}

void Hammerhead::Update() {
    if (!hammerhead) {
        return;
    }
    if (Input::GetKey(KeyCode::Alpha1)) {
        Set({"idle"}, {"swim"});
    }
    if (Input::GetKey(KeyCode::Alpha2)) {
        Set({"swim"}, {"idle", "turnright", "turnleft", "swimfast"});
    }
    if (Input::GetKey(KeyCode::Alpha3)) {
        Set({"turnright"}, {"swim", "swimfast"});
        StartCoroutine(swim());
    }
    if (Input::GetKey(KeyCode::Alpha4)) {
        Set({"turnleft"}, {"swim", "swimfast"});
        StartCoroutine(swim());
    }
    if (Input::GetKey(KeyCode::Alpha5)) {
        Set({"swimfast"}, {"swim", "turnright", "turnleft"});
    }
    if (Input::GetKey(KeyCode::Alpha6)) {
        Set({"attack"}, {"swim", "swimfast"});
        StartCoroutine(swimfast());
    }
    if (Input::GetKey(KeyCode::Alpha7)) {
        Set({"die"}, {"swim", "idle"});
        StartCoroutine(die());
    }
}

// Serves both turn keys, so it clears both turn flags.
Coroutine Hammerhead::swim() {
    co_await WaitForSeconds(1.4f);
    Set({"swim"}, {"turnright", "turnleft", "swimfast", "attack"});
}

// Ends the bite of key 6 and goes back to swim, not to swimfast.
Coroutine Hammerhead::swimfast() {
    co_await WaitForSeconds(1.2f);
    Set({"swim"}, {"attack", "turnright", "turnleft", "swimfast"});
}

// Death settles in idle2 rather than returning to swim.
Coroutine Hammerhead::die() {
    co_await WaitForSeconds(2.1f);
    Set({"idle2"}, {"die", "idle"});
}

void Hammerhead::Set(std::initializer_list<const char*> on,
                     std::initializer_list<const char*> off) {
    // The timed moves call this without passing Update's check, so the animator is tested here
    // too.
    Animator* animator = hammerhead.Get();
    if (!animator) {
        return;
    }
    for (const char* name : on) {
        animator->SetBool(name, true);
    }
    for (const char* name : off) {
        animator->SetBool(name, false);
    }
}

}  // namespace tf
