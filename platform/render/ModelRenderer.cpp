#include "render/ModelRenderer.h"

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "core/Core.h"
#include "render/EnabledList.h"
#include "render/model/Model.h"

namespace tf {

void ModelRenderer::Reflect(TypeBuilder<ModelRenderer>& t) {
    TF_FIELD(t, model);
    TF_FIELD(t, color);
    TF_FIELD(t, bodyTexture);
    TF_FIELD(t, hairTexture);
}
TF_REGISTER(ModelRenderer)

void ModelRenderer::OnEnable() {
    EnabledList<ModelRenderer>::Add(this);
}

void ModelRenderer::OnDisable() {
    EnabledList<ModelRenderer>::Remove(this);
}

std::span<ModelRenderer* const> ModelRenderer::allRenderers() {
    return EnabledList<ModelRenderer>::All();
}

const Pose* ModelRenderer::CurrentPose() const {
    // The nearest animated object up the hierarchy poses this model: a
    // shark's body and its separately placed jaw share the shark's animator.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (auto* animator = go.GetComponent<Animator>(); animator && animator->enabled()) {
            return &animator->pose();
        }
        if (auto* animation = go.GetComponent<Animation>(); animation && animation->enabled()) {
            return &animation->pose();
        }
    }
    return nullptr;
}

}  // namespace tf
