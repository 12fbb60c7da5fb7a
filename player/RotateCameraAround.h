#pragma once

#include "core/Core.h"

namespace tf {

// Showcase camera: circles a camera around an object, always facing it.
class RotateCameraAround : public Behaviour {
public:
    TF_COMPONENT(RotateCameraAround, Behaviour)

    Ref<GameObject> cam;          // the main camera's object when empty
    Ref<Transform> ObjectLookAt;  // this object when empty
    float speed = 10;             // degrees per second

    void Start() override;
    void Update() override;
};

}  // namespace tf
