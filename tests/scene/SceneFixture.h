#pragma once

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Content.h"
#include "core/Core.h"
#include "files/TempFolder.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"

namespace tf::test {

// A throw-away content folder with its own build list, and an engine.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        oldRoot_ = Content::Root();
        Content::SetRoot(folder_.Path());
        BuildList::Reload();
    }
    ~SceneFixture() override {
        Content::SetRoot(oldRoot_);
        BuildList::Reload();
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = folder_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Builds a scene from inline JSON; returns the error ("" when it loaded).
    std::string Load(const std::string& json) {
        Write("scenes/Inline.json", json);
        return SceneManager::LoadSceneNow("scenes/Inline.json");
    }
    GameObject* At(const std::string& path) { return engine.FindByPath(path); }

    TempFolder folder_{"scene-test"};
    std::filesystem::path oldRoot_;
    Engine engine;
};

}  // namespace tf::test
