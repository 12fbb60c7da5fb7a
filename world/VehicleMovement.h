#pragma once

#include <vector>

#include "core/Core.h"
#include "physics/Rigidbody.h"

namespace tf {

// Drives a boat or jet ski along its waypoints on the water, always facing
// the waypoint it heads for; with loop set it starts over from the first
// waypoint after the last.
class VehicleMovement : public Behaviour {
public:
    TF_COMPONENT(VehicleMovement, Behaviour)

    std::vector<Ref<Transform>> wayPoints;
    float speed = 4;     // units per second
    bool begin = false;  // travelling
    int step = 0;        // the waypoint it heads for
    bool temp = false;   // arrived at step, not yet sent on
    bool loop = false;   // after the last waypoint, head for the first again
    Ref<Rigidbody> rb;

    // Closer than this counts as arrived.
    static constexpr float kArrival = 0.2f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Sends the vehicle on to the waypoint after the one it reached.
    void SetNewDestination();

private:
    void FaceWaypoint();
    int WaypointCount() const { return static_cast<int>(wayPoints.size()); }
};

}  // namespace tf
