#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// Whether a cut scene opens a mission. The default, CutSceneAvailable,
// needs a matching entry in the controller's cut-scene list.
enum class HasCutScene { CutSceneAvailable = 0, NoCutSceneAvailable = 1 };
TF_ENUM_NAMES(HasCutScene, "CutSceneAvailable", "NoCutSceneAvailable")

// One mission of the gameplay scene's list.
struct Quests {
    TF_RECORD(Quests)

    // The mission's level root: its pose is the shark's start pose, and a copy
    // of it is spawned as the playable level content when the mission starts.
    Ref<GameObject> Level;
    HasCutScene hasCutScene = HasCutScene::CutSceneAvailable;
    std::string Objective;
    int KillsInLevel = 0;           // 0: no kill target
    int EatsInLevel = 0;            // 0: no eat target
    int ObjectsDestroyInLevel = 0;  // 0: no such target
    int CheckPointsInLevel = 0;     // checkpoints or rescues; 0: no such target
    float TimeToComplete = 0;       // seconds; above 0 turns the timer on
};

// One cut scene: the rig that plays it, the mission it opens and its caption.
struct CutSceneInfo {
    TF_RECORD(CutSceneInfo)

    Ref<GameObject> CutScene;  // inactive until played
    int UseInLevel = 0;        // mission index
    std::string Description;
};

}  // namespace tf
