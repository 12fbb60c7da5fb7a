/*
 * Runs one move a frame: Update scans a key table and calls the method of the first held key, or
 * moveSlow when there is none. Each move changes the transform directly, scaled by frame time, and
 * then cross-fades to its clip. Nothing is remembered between frames, so a move lasts only as long
 * as it is called.
 */
#include "player/SharkMovement.h"

#include <array>
#include <utility>

#include "anim/Animation.h"
#include "input/Input.h"

namespace tf {

void SharkMovement::Reflect(TypeBuilder<SharkMovement>& t) {
    TF_FIELD(t, moveSpeed);
    TF_FIELD(t, m_moveSpeed);
    TF_FIELD(t, n_moveSpeed);
    t.Op("moveFast", &SharkMovement::moveFast);
    t.Op("moveLeft", &SharkMovement::moveLeft);
    t.Op("moveRight", &SharkMovement::moveRight);
    t.Op("moveUp", &SharkMovement::moveUp);
    t.Op("moveDown", &SharkMovement::moveDown);
    t.Op("moveAttack1", &SharkMovement::moveAttack1);
    t.Op("moveAttack2", &SharkMovement::moveAttack2);
    t.Op("moveAttack3", &SharkMovement::moveAttack3);
    t.Op("moveSlow", &SharkMovement::moveSlow);
}
TF_REGISTER(SharkMovement)

void SharkMovement::Update() {
    // The earlier key in this table wins when several are held.
    static constexpr std::array<std::pair<KeyCode, void (SharkMovement::*)()>, 8> kKeys{{
        {KeyCode::I, &SharkMovement::moveFast},
        {KeyCode::J, &SharkMovement::moveLeft},
        {KeyCode::L, &SharkMovement::moveRight},
        {KeyCode::O, &SharkMovement::moveUp},
        {KeyCode::P, &SharkMovement::moveDown},
        {KeyCode::K, &SharkMovement::moveAttack1},
        {KeyCode::M, &SharkMovement::moveAttack2},
        {KeyCode::N, &SharkMovement::moveAttack3},
    }};
    for (const auto& [key, move] : kKeys) {
        if (Input::GetKey(key)) {
            (this->*move)();
            return;
        }
    }
    moveSlow();
}

void SharkMovement::Forward(float speed) {
    // Space::Self follows the shark's own heading, so earlier turns and pitching decide where it
    // goes.
    transform().Translate(Vec3::forward * (speed * Time::deltaTime), Space::Self);
}

void SharkMovement::Fade(std::string_view clip) {
    // Without an Animation the shark still moves, only unanimated.
    if (auto* anim = GetComponent<Animation>()) {
        anim->CrossFade(clip, 0.2f);
    }
}

void SharkMovement::moveFast() {
    Forward(m_moveSpeed);
    Fade("FastSwim");
}

void SharkMovement::moveSlow() {
    Forward(moveSpeed);
    Fade("SlowSwim");
}

void SharkMovement::moveLeft() {
    Transform& t = transform();
    // The pivot lies 2 units to the left, so the shark swims an arc instead of spinning on the
    // spot. At 30 degrees per second that is about 1.05 units of path a second.
    t.RotateAround(t.position() - t.right() * 2.0f, Vec3::down, n_moveSpeed * Time::deltaTime);
    Fade("LT");
}

void SharkMovement::moveRight() {
    Transform& t = transform();
    // Mirrors moveLeft: both the pivot's side and the axis are reversed, which keeps the arc
    // running forward.
    t.RotateAround(t.position() + t.right() * 2.0f, Vec3::up, n_moveSpeed * Time::deltaTime);
    Fade("RT");
}

void SharkMovement::moveUp() {
    // A negative angle about the local x axis lifts the nose. The shark only pitches here and does
    // not advance.
    transform().Rotate(Vector3{-m_moveSpeed * Time::deltaTime, 0, 0}, Space::Self);
    Fade("DiveOut");
}

void SharkMovement::moveDown() {
    transform().Rotate(Vector3{m_moveSpeed * Time::deltaTime, 0, 0}, Space::Self);
    Fade("DiveIn");
}

void SharkMovement::moveAttack1() {
    // The three attacks advance just as moveFast does and differ only in their clip; no hit is
    // tested here.
    Forward(m_moveSpeed);
    Fade("Attack1");
}

void SharkMovement::moveAttack2() {
    Forward(m_moveSpeed);
    Fade("Attack2");
}

void SharkMovement::moveAttack3() {
    Forward(m_moveSpeed);
    Fade("Attack3");
}

}  // namespace tf
