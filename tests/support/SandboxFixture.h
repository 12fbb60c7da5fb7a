#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/PrefKeys.h"
#include "missions/QuestManager.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"

namespace tf::test {

// A mission scene with its controller, loaded as the host loads it at a
// mission number (tutorial done), with its own data folder.
class SandboxFixture : public ::testing::Test {
protected:
    explicit SandboxFixture(std::string scene) : scene_(std::move(scene)) {
        DataFolder::SetOverride(dir_.Path());
    }
    ~SandboxFixture() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
    }

    QuestManager& Load(int level) {
        PlayerPrefs::SetInt(PrefKeys::Tutorial, 1);
        PlayerPrefs::SetInt(PrefKeys::CurrentLevel, level);
        EXPECT_EQ(SceneManager::LoadSceneNow(scene_), "");
        GameObject* controller = engine.FindByPath("Controller");
        if (!controller || !controller->GetComponent<QuestManager>()) {
            throw std::runtime_error("the sandbox has no controller");
        }
        return *controller->GetComponent<QuestManager>();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.f) {
            engine.Frame(1 / 60.f);
        }
    }

    Engine engine;
    TempFolder dir_{"tidefang-sandbox"};

private:
    std::string scene_;
};

// The player sandbox: the shark and the creatures it bites, eats and wrecks.
class PlayerSandboxFixture : public SandboxFixture {
protected:
    PlayerSandboxFixture() : SandboxFixture("PlayerSandbox") {}
};

}  // namespace tf::test
