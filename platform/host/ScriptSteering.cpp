/*
 * Turns the gap between the object tagged "Player" and a target into held virtual controls, one
 * Steer call per frame. Steer looks the objects up, SteerToward works out the controls from plain
 * vectors, and Hold hands them to the axis and key functions. The first Steer that finds both
 * objects notes the start distance, which Progress prints later. Release belongs after the last
 * Steer: it lets go of the controls and makes the next run note a new start.
 */
#include "host/ScriptSteering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Core.h"
#include "host/ScriptControls.h"

namespace tf {
namespace {

// Off the nose by this much or more, the turn is held all the way.
constexpr float kFullTurnDegrees = 35;
// Further off than this the swimmer slows to turn round in a tight circle.
constexpr float kSlowTurnDegrees = 70;
// Above zero, so the swimmer keeps moving through the turn.
constexpr float kTurningSpeed = 0.35f;
// Depth differences smaller than this are left alone (no rise/dive flicker).
constexpr float kDepthSlack = 0.6f;

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

SwimControls SteerToward(Vector3 position, Vector3 forward, Vector3 right, Vector3 target,
                         float within) {
    SwimControls c;
    const Vector3 to = target - position;
    if (glm::length(to) <= within) {
        return c;
    }
    // The slack grows with the reach: within 2.5 gives 1.25, while within 1 stays at 0.6.
    const float depthSlack = std::max(kDepthSlack, within * 0.5f);
    c.rise = to.y > depthSlack;
    c.dive = to.y < -depthSlack;
    const Vector3 flat = Flat(to);
    // Also keeps a target with no sideways offset at all from yielding a meaningless angle.
    if (glm::length(flat) <= within * 0.5f) {
        return c;  // right above or below: only the depth keys
    }
    const float ahead = glm::dot(flat, Flat(forward));
    const float side = glm::dot(flat, Flat(right));
    // Positive to the right, up to 180 either way. A target 14 degrees right gives horizontal 0.4
    // at full speed; one at 90 gives 1 at speed 0.35.
    const float offDegrees = glm::degrees(std::atan2(side, ahead));
    c.horizontal = std::clamp(offDegrees / kFullTurnDegrees, -1.f, 1.f);
    c.vertical = std::abs(offDegrees) < kSlowTurnDegrees ? 1.f : kTurningSpeed;
    return c;
}

// Goes through reflection by name, so a StatusC without a "dead" field also gives nullopt. A value
// that is not a boolean reads as false.
std::optional<bool> IsDead(GameObject& creature) {
    Component* status = creature.GetComponent("StatusC");
    const TypeInfo* type = status ? status->GetTypeInfo() : nullptr;
    const FieldInfo* dead = type ? type->FindField("dead") : nullptr;
    if (!dead) {
        return std::nullopt;
    }
    Json value = dead->write(static_cast<const Object*>(status));
    return value.is_boolean() && value.get<bool>();
}

SwimSteering::Result SwimSteering::Steer(const std::string& targetPath, float within,
                                         bool faceWhenReached) {
    return Steer(Engine::Current().FindByPath(targetPath), within, faceWhenReached);
}

SwimSteering::Result SwimSteering::Steer(const GameObject* target, float within,
                                         bool faceWhenReached) {
    Result r;
    GameObject* swimmer = Engine::Current().FindWithTag("Player");
    if (!swimmer || !target) {
        // Zeroes the controls, or the last frame's turn would stay held while an object is
        // missing.
        Hold({});
        r.state = swimmer ? State::NoTarget : State::NoSwimmer;
        return r;
    }
    const Transform& t = swimmer->transform();
    const Vector3 at = target->transform().position();
    r.distance = glm::length(at - t.position());
    if (!started_) {
        started_ = true;
        startDistance_ = r.distance;
    }
    r.state = r.distance <= within ? State::Reached : State::Swimming;
    SwimControls controls = SteerToward(t.position(), t.forward(), t.right(), at, within);
    if (r.state == State::Reached && faceWhenReached) {
        // Reach 0 gets past the early return that would drop the turn; rise and dive still work
        // outside the 0.6 slack.
        controls = SteerToward(t.position(), t.forward(), t.right(), at, 0);
        controls.vertical = 0;
    }
    Hold(controls);
    return r;
}

void SwimSteering::Hold(const SwimControls& c) {
    HoldAxis("Horizontal", c.horizontal);
    HoldAxis("Vertical", c.vertical);
    SetKeyHeld("U", c.rise);
    SetKeyHeld("I", c.dive);
}

void SwimSteering::Release() {
    ReleaseAxis("Horizontal");
    ReleaseAxis("Vertical");
    SetKeyHeld("U", false);
    SetKeyHeld("I", false);
    started_ = false;
}

std::string SwimSteering::Progress(const std::string& targetPath, const Result& last) const {
    switch (last.state) {
        case State::NoSwimmer:
            return "no object tagged \"Player\" to swim";
        case State::NoTarget:
            return "no object at \"" + targetPath + "\"";
        default:
            break;
    }
    char text[160];
    // Cuts a long path off at the buffer's end.
    std::snprintf(text, sizeof text, "%.1f units from %s (started %.1f away)", last.distance,
                  targetPath.c_str(), startDistance_);
    return text;
}

}  // namespace tf
