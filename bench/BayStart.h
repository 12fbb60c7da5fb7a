#pragma once

#include <string>

#include "core/Core.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"
#include "ui/Ui.h"

namespace tf::bench {

// Loads a map (the bay unless told) at a mission (tutorial done) and presses
// Start as a player would, so the level content and the hunting creatures
// are up. "" or why not. Preferences go to whatever data folder is set.
inline std::string StartBayMission(Engine& engine, const std::string& scene = "scenes/Bay.json",
                                   int level = 1) {
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("CurrentLevel", level);
    if (std::string error = SceneManager::LoadSceneNow(scene); !error.empty()) {
        return error;
    }
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1 / 60.f);
    }
    PressResult start = Ui::Click("Canvas/InstructionPanel/StartBtn");
    return start.pressed() ? std::string() : "the mission did not start: " + start.Describe();
}

}  // namespace tf::bench
