/*
 * Moves a vehicle along its route in straight legs. Start places it on waypoint 0 and aims it at
 * waypoint 1; FixedUpdate then moves it, while Update watches for arrival and calls
 * SetNewDestination for the next leg. Both do nothing unless begin is set and step indexes a
 * non-null waypoint, so a null entry halts the route there.
 */
#include "world/VehicleMovement.h"

namespace tf {

void VehicleMovement::Reflect(TypeBuilder<VehicleMovement>& t) {
    TF_FIELD(t, wayPoints);
    TF_FIELD(t, speed);
    TF_FIELD(t, begin);
    TF_FIELD(t, step);
    TF_FIELD(t, temp);
    TF_FIELD(t, loop);
    TF_FIELD(t, rb);
    t.Op("SetNewDestination", &VehicleMovement::SetNewDestination);
}
TF_REGISTER(VehicleMovement)

void VehicleMovement::Start() {
    rb = GetComponent<Rigidbody>();
    if (wayPoints.empty()) {
        return;
    }
    if (WaypointCount() < 2 || !wayPoints[0] || !wayPoints[1]) {
        Log::Warning("world: " + gameObject().name + ": a route needs two waypoints or more");
        return;
    }
    transform().SetPosition(wayPoints[0]->position());
    step = 1;
    begin = true;
    Log::Info(wayPoints[1]->gameObject().name);
    FaceWaypoint();
}

void VehicleMovement::Update() {
    if (!begin || step >= WaypointCount() || !wayPoints[static_cast<size_t>(step)]) {
        return;
    }
    const Vector3 target = wayPoints[static_cast<size_t>(step)]->position();
    // temp is raised before the call and lowered at the end of SetNewDestination, so one arrival
    // advances step once.
    if (Vec3::Distance(transform().position(), target) < kArrival && !temp) {
        temp = true;
        SetNewDestination();
    }
}

void VehicleMovement::FixedUpdate() {
    if (!begin || step >= WaypointCount() || !wayPoints[static_cast<size_t>(step)]) {
        return;
    }
    const Vector3 from = transform().position();
    const Vector3 to = Vec3::MoveTowards(from, wayPoints[static_cast<size_t>(step)]->position(),
                                         speed * Time::fixedDeltaTime);
    if (rb) {
        rb->MovePosition(to);
    }
    transform().SetPosition(to);
}

void VehicleMovement::SetNewDestination() {
    step += 1;
    if (step >= WaypointCount() && loop) {
        step = 0;
    }
    // With three waypoints, step 2 becomes 3: loop wraps it to 0, otherwise travel ends here. An
    // empty route ends here even with loop, since 0 is not below 0.
    if (step >= WaypointCount()) {
        begin = false;
    } else {
        FaceWaypoint();
        // Once a leg, not each frame of it: the log stays readable.
        Log::Info("moving");
    }
    Log::Info("function");
    temp = false;
}

void VehicleMovement::FaceWaypoint() {
    const Ref<Transform>& next = wayPoints[static_cast<size_t>(step)];
    if (!next) {
        return;
    }
    Vector3 heading = next->position() - transform().position();
    heading.y = 0;  // a boat stays level on the water
    // A waypoint straight above or below leaves no level heading, so the old facing is kept.
    if (Vec3::Magnitude(heading) > 1e-4f) {
        transform().SetForward(heading);
        if (rb) {
            rb->MoveRotation(transform().rotation());
        }
    }
}

}  // namespace tf
