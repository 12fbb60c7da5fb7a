#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Core.h"
#include "progression/LevelData.h"
#include "ui/ScrollRect.h"
#include "ui/Sprite.h"

namespace tf {

// Owns the level progress for the whole run: which levels are open and the
// stars earned on each, kept in the progress file. Made by every
// level-selection scene; the first one survives every later scene load and
// is LevelManger::ins, later ones lay out their scene's icons and go.
class LevelManger : public Behaviour {
public:
    TF_COMPONENT(LevelManger, Behaviour)

    // The surviving manager.
    static inline Ref<LevelManger> ins;

    // The record last read from or written to the progress file.
    std::optional<LevelData> data;

    // --- Scene settings and working copies, in the game's order ---------------
    int TotalLevels = 10;
    static constexpr int kMaxLevels = 1000;  // far more than the game has
    Ref<Transform> parentFirst;              // where the level icons go
    Ref<GameObject> IconPrefab;              // one level icon, with a Levels component
    std::vector<int32_t> Stars;              // working copy of the record
    int highScore = 0;
    std::vector<bool> Levels;
    bool IsGameStartedFirstTime = false;
    int currentLevel = 0;           // 1-based: the highest open level, marked on the screen
    bool zigzag = true;             // plain icons
    bool icons = false;             // picture icons
    std::vector<Ref<Sprite>> icon;  // one picture per level
    std::string FileName = "LevelProgress";
    Ref<ScrollRect> scrollRect;
    float Offset = 0;

    void Awake() override;
    void Start() override;

    // A mission of level Level was won; records it for the level the player
    // picked ("Complete") and reloads the active scene.
    void LevelCompleted(int star, int Level);
    // Records a completion of the current level and reloads the active scene.
    void Completed(int star);
    void Unlock_All_Levels();
    // Starts the progress over; the next manager built rebuilds the record.
    void Reset();
    void MainMenu();
    // Scrolls the icon list to the 0-based level.
    void ScrollPosition(int level);
    void Save();
    void Load();
    void InitializeLevel();
    void InitializeIcon();
    void InitializVariables();

    // Level n's entries (1-based); out of range reads as locked, no stars.
    bool IsUnlocked(int n) const;
    int StarsOf(int n) const;

private:
    void SpawnIcons();
    void FreshRecord(bool rebuildNextTime);
    void RecomputeCurrentLevel();
    // Opens level n+1 and gives level n `star` stars, as far as the arrays reach.
    void Record(int n, int star);
};

}  // namespace tf
