/*
 * Loads the PlayerSandbox scene against a temporary data folder and steps it in frames of a
 * sixtieth of a second. Load stores the tutorial and level preferences before the scene loads, and
 * the destructor closes the preferences before the folder override is lifted and dir_ goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/PrefKeys.h"
#include "missions/QuestManager.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"

namespace tf::test {

// The player sandbox, loaded as the host loads it, at a mission number, with
// its own data folder.
class PlayerSandboxFixture : public ::testing::Test {
protected:
    PlayerSandboxFixture() { DataFolder::SetOverride(dir_.Path()); }
    ~PlayerSandboxFixture() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
    }

    QuestManager& Load(int level) {
        PlayerPrefs::SetInt(PrefKeys::Tutorial, 1);
        PlayerPrefs::SetInt(PrefKeys::CurrentLevel, level);
        EXPECT_EQ(SceneManager::LoadSceneNow("PlayerSandbox"), "");
        GameObject* controller = engine.FindByPath("Controller");
        // The method returns a reference, so a missing object or component has to end in an
        // exception rather than a null.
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
    TempFolder dir_{"tidefang-player-sandbox"};
};

}  // namespace tf::test
