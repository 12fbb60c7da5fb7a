#pragma once

#include <vector>

#include "core/Core.h"

namespace tf {

// Breaks an object into a handful of box fragments with rigid bodies that
// fly apart from its centre and remove themselves after a few seconds. The
// object itself is switched off: the fragments take its place. An object
// may carry this component to tune its own break; without it the defaults
// apply.
class MeshFracture : public Behaviour {
public:
    TF_COMPONENT(MeshFracture, Behaviour)

    int pieces = 6;
    float speed = 4;          // units per second each fragment starts with
    float lifetime = 3;       // seconds before a fragment removes itself
    float pieceScale = 0.4f;  // fragment size as a share of the object's scale

    // Breaks the object this component is on.
    void Fracture();

    // Breaks target, with its own settings when it has this component.
    // Returns the fragments made (none for an inactive object).
    static std::vector<GameObject*> FractureObject(GameObject& target);
};

}  // namespace tf
