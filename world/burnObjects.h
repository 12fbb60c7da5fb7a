#pragma once

#include <vector>

#include "core/Core.h"

namespace tf {

// A fire source: whatever flammable ("CanBurn") it touches catches fire (a
// copy of the fire effect on it) and its trigger turns solid.
class burnObjects : public Behaviour {
public:
    TF_COMPONENT(burnObjects, Behaviour)

    Ref<GameObject> firePrefab;

    void OnTriggerEnter(Collider& other) override;

private:
    // Set alight already: one fire to an object, however often it is touched.
    std::vector<Ref<GameObject>> burning_;
};

}  // namespace tf
