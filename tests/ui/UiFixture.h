#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "scene/SceneLoader.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace tf::test {

// Records what scene listeners and run-time listeners did to it.
class UiProbe : public Behaviour {
public:
    TF_COMPONENT(UiProbe, Behaviour)
    void Hit() { log.push_back("hit"); }
    void Say(std::string s) { log.push_back("say:" + s); }
    void Flag(bool b) { log.push_back(b ? "flag:on" : "flag:off"); }
    std::vector<std::string> log;
};

// An engine and helpers that build UI trees in code or from scene JSON.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1 / 60.f;

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // An element with fixed anchors at the parent's bottom-left corner, so
    // that its rectangle is (x, y, w, h) inside the parent.
    RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
        auto* r = go->GetComponent<RectTransform>();
        if (!r) {
            r = go->AddComponent<RectTransform>();
        }
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = {x, y};
        r->sizeDelta = {w, h};
        return r;
    }
    GameObject* MakeImage(const std::string& name, GameObject* parent, float x, float y, float w,
                          float h) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        Place(go, x, y, w, h);
        go->AddComponent<Image>();
        return go;
    }
    GameObject* MakeButton(const std::string& name, GameObject* parent, float x, float y, float w,
                           float h) {
        GameObject* go = MakeImage(name, parent, x, y, w, h);
        go->AddComponent<Button>();
        return go;
    }
    // Builds and launches a scene document; fails the test on a load error.
    std::vector<GameObject*> LoadScene(const std::string& json) {
        auto result = SceneLoader::BuildScene(Json::parse(json), "ui-test.json");
        EXPECT_TRUE(result.ok()) << result.error;
        for (GameObject* root : result.roots) {
            engine.Launch(*root);
        }
        return result.roots;
    }
    std::string LoadError(const std::string& json) {
        return SceneLoader::BuildScene(Json::parse(json), "ui-test.json").error;
    }

    Engine engine;
};

}  // namespace tf::test
