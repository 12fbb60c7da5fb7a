#pragma once

#include <span>
#include <string>

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

class Model;
class Pose;

// Draws a model (content/models/<name>.json) at this object's transform,
// posed by the Animator or Animation on this object or the nearest parent.
class ModelRenderer : public Behaviour {
public:
    TF_COMPONENT(ModelRenderer, Behaviour)

    Ref<Model> model;
    Color color = Color::white();  // tint multiplied into every part
    std::string bodyTexture;       // procedural texture for slot 0; empty: the model's own
    std::string hairTexture;       // procedural texture for slot 1; empty: the model's own

    // The pose this renderer draws with: the Animator's or Animation's on
    // this object or the nearest parent, or null (rest pose).
    const Pose* CurrentPose() const;

    void OnEnable() override;
    void OnDisable() override;
    // Renderers on active objects that are enabled.
    static std::span<ModelRenderer* const> allRenderers();
};

}  // namespace tf
