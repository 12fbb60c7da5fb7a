/*
 * Moves a checkpoint chain on by one link. ActiveNext hides this ring, activates the next
 * checkpoint with its marker, reveals the particles and takes this checkpoint's own marker off.
 */
#include "missions/ActiveNextCP.h"

#include "kits/MapMarker.h"

namespace tf {

namespace {
MapMarker* MarkerOn(GameObject& go) {
    // A marker on the object itself wins over one in its children; passing true includes inactive
    // children.
    if (auto* m = go.GetComponent<MapMarker>()) {
        return m;
    }
    return go.GetComponentInChildren<MapMarker>(true);
}
}  // namespace

void ActiveNextCP::Start() {
    // The shark's trigger treats objects with this tag as checkpoints.
    gameObject().SetTag("CheckPoint");
}

void ActiveNextCP::ActiveNext() {
    Show(currentRig, false);
    // The last link has no next checkpoint, but its ring and marker are still hidden.
    if (NextCheckPoint) {
        GameObject& next = NextCheckPoint->gameObject();
        next.SetActive(true);
        if (MapMarker* marker = MarkerOn(next)) {
            marker->isActive = true;
        }
    }
    if (ParticlesObj) {
        ParticlesObj->gameObject().SetActive(true);
    }
    if (MapMarker* own = MarkerOn(gameObject())) {
        own->hide();
    }
}

void ActiveNextCP::Reflect(TypeBuilder<ActiveNextCP>& t) {
    TF_FIELD(t, NextCheckPoint);
    TF_FIELD(t, ParticlesObj);
    TF_FIELD(t, currentRig);
    t.Op("ActiveNext", &ActiveNextCP::ActiveNext);
}
TF_REGISTER(ActiveNextCP)

}  // namespace tf
