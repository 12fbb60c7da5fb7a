#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/Core.h"
#include "render/Camera.h"
#include "render/GlContext.h"
#include "render/Light.h"
#include "render/ModelRenderer.h"
#include "render/RenderSettings.h"
#include "render/model/Model.h"
#include "support/PictureScreen.h"

namespace tf::test {

// A GL context and a small screen for tests that look at pictures. CI always
// has a display (Xvfb) or the off-screen driver, so no context is a failure.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        screen_.emplace(320, 180);
        ASSERT_EQ(PictureScreen::Open(), "")
            << "render tests need a display or an off-screen GL context";
        ASSERT_TRUE(GlContext::Available());
    }
    void TearDown() override { screen_.reset(); }

    // A camera at position looking along +Z (rotated by euler degrees).
    Camera* MakeCamera(Vector3 position, Vector3 euler = {0, 0, 0}) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition(position);
        go->transform().SetRotation(Quat::Euler(euler.x, euler.y, euler.z));
        return go->AddComponent<Camera>();
    }

    // A one-part box model of the given colour, registered under name.
    static Ref<Model> BoxModel(const std::string& name, Color color, float size = 2) {
        Json doc = {{"parts",
                     {{{"name", "box"},
                       {"shape", "box"},
                       {"size", {size, size, size}},
                       {"color", {color.r, color.g, color.b}}}}}};
        return Ref<Model>(&Model::Register(Model::FromJson(doc, name)));
    }

    ModelRenderer* Place(const Ref<Model>& model, Vector3 position) {
        GameObject* go = GameObject::Create(model->name);
        go->transform().SetPosition(position);
        auto* r = go->AddComponent<ModelRenderer>();
        r->model = model;
        return r;
    }

    Engine engine;

private:
    std::optional<PictureScreen> screen_;
};

}  // namespace tf::test
