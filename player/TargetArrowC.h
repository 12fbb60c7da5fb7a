#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// The "follow the arrow" pointer: floats above its follow point and turns
// towards the nearest active object with the target tag (the next
// checkpoint). It shows only while showWhile is shown and a target exists,
// and so does its hint, so a mission without anything to follow does not
// tell the player to follow it.
class TargetArrowC : public Behaviour {
public:
    TF_COMPONENT(TargetArrowC, Behaviour)

    Ref<Transform> follow;      // the active shark when empty
    Ref<GameObject> showWhile;  // the navigation hint; always when empty
    Ref<GameObject> arrow;      // the drawn pointer; this object when empty
    Ref<GameObject> hint;       // "follow the arrow": shown only while it points somewhere
    std::string targetTag = "CheckPoint";
    Vector3 offset{0, 1.6f, 0};  // above the follow point
    Ref<Transform> target;       // what it points at now

    void LateUpdate() override;

private:
    Transform* Nearest(Vector3 from) const;
};

}  // namespace tf
