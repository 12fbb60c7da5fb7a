#pragma once

#include <optional>
#include <string>

#include "core/Math.h"

namespace tf {

class GameObject;

// The virtual key the attack controller reads (F, X and the right trigger drive it).
inline constexpr const char* kAttackKey = "A";
// How close a bot swims to a creature before it attacks.
inline constexpr float kBiteReach = 2.5f;

// Whether a creature's StatusC reads dead; nullopt when it has none.
std::optional<bool> IsDead(GameObject& creature);

// The controls a player holds to swim toward a point: Horizontal to turn,
// Vertical to swim forward, the rise (U) and dive (I) keys for depth.
struct SwimControls {
    float horizontal = 0;  // -1 turn left .. +1 turn right
    float vertical = 0;    // 0 .. 1 forward
    bool rise = false;
    bool dive = false;
};

// What a player would hold this frame to bring a swimmer at `position`,
// facing `forward` with `right` to its right, toward `target`: turn toward
// the target (harder the further it is off the nose), swim on at full speed
// while it is roughly ahead and slowly while turning round, rise or dive
// while it is clearly above or below. Nothing is held once the target is
// within `within`; with the target right above or below, only rise or dive.
SwimControls SteerToward(Vector3 position, Vector3 forward, Vector3 right, Vector3 target,
                         float within);

// Plays a swimmer toward a target through the virtual controls, one frame
// at a time: the object tagged "Player" swims, the target is an object path.
class SwimSteering {
public:
    enum class State { Swimming, Reached, NoSwimmer, NoTarget };
    struct Result {
        State state = State::NoSwimmer;
        float distance = 0;  // from the swimmer to the target, when both exist
    };

    // Looks both up, sets this frame's controls and says how far it is.
    // With faceWhenReached the swimmer keeps turning its nose onto a target
    // in reach (without swimming on), as a player lines up a bite.
    Result Steer(const std::string& targetPath, float within, bool faceWhenReached = false);
    // The same toward an object found by the caller (none: no target).
    Result Steer(const GameObject* target, float within, bool faceWhenReached = false);
    // Lets go of every control Steer holds.
    void Release();
    // "3.2 units from Enemies/Diver (started 40.1 away)", for failure lines.
    std::string Progress(const std::string& targetPath, const Result& last) const;

    // Holds the given controls as they are.
    void Hold(const SwimControls& controls);

private:
    bool started_ = false;
    float startDistance_ = 0;
};

}  // namespace tf
