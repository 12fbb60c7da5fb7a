/*
 * Keeps the player's level progress, stores it in a file and lays out the level icons. Awake
 * limits the level count, claims the shared instance, spawns icons and loads the record; Start may
 * then unlock levels. The public fields are the working copy and data is the stored form: Save
 * copies the fields into data and writes it, while Load fills data alone. Finishing or resetting a
 * level changes the fields, saves, and then reloads the scene.
 */
#include "progression/LevelManger.h"

#include <algorithm>

#include "game_flow/PrefKeys.h"
#include "prefs/PlayerPrefs.h"
#include "progression/ProgressFile.h"
#include "scene/SceneManager.h"

namespace tf {

namespace {

// The build index is preferred; a valid scene without one is reloaded by name, and an invalid one
// not at all.
void ReloadActiveScene() {
    SceneInfo active = SceneManager::GetActiveScene();
    if (active.buildIndex >= 0) {
        SceneManager::LoadScene(active.buildIndex);
    } else if (active.IsValid()) {
        SceneManager::LoadScene(active.name);
    }
}

}  // namespace

void LevelManger::Awake() {
    // This must come first, since both the icons and the record below are sized by TotalLevels.
    if (TotalLevels < 0 || TotalLevels > kMaxLevels) {
        // Icons and records are made per level; a wild count would fill memory.
        Log::Error("LevelManger: TotalLevels " + std::to_string(TotalLevels) + " is outside 0.." +
                   std::to_string(kMaxLevels) + "; using " +
                   std::to_string(std::clamp(TotalLevels, 0, kMaxLevels)));
        TotalLevels = std::clamp(TotalLevels, 0, kMaxLevels);
    }
    // The first manager survives scene changes, and a later one has its object destroyed. The
    // later one still goes through the rest of Awake, icons and loading included.
    if (ins) {
        Destroy(&gameObject());
    } else {
        ins = this;
        DontDestroyOnLoad(&gameObject());
    }
    if (zigzag) {
        InitializeLevel();
    }
    if (icons) {
        InitializeIcon();
    }
    InitializVariables();
}

void LevelManger::Start() {
    // Only the shared instance may unlock levels, so a duplicate does not write the progress file
    // from here.
    if (ins != this) {
        return;
    }
    if (PlayerPrefs::GetInt(PrefKeys::GameEnd) != 1) {
        Unlock_All_Levels();
    }
}

void LevelManger::InitializeLevel() {
    SpawnIcons();
}

void LevelManger::InitializeIcon() {
    SpawnIcons();
}

void LevelManger::SpawnIcons() {
    // A manager without an icon list (one that only keeps the progress) lays
    // out nothing.
    if (!IconPrefab || !parentFirst) {
        return;
    }
    for (int i = 1; i <= TotalLevels; ++i) {
        GameObject* copy = Instantiate(*IconPrefab, parentFirst.Get(), true);
        if (!copy) {
            continue;
        }
        copy->transform().SetLocalScale({1, 1, 1});
        // The names run from "1" to TotalLevels, the same numbering that IsUnlocked and StarsOf
        // take.
        copy->name = std::to_string(i);
    }
}

// Builds a record with no stars and only the first level open, in the fields and in data, but does
// not write it. Passing true marks the record so that the next InitializVariables discards it and
// starts afresh.
void LevelManger::FreshRecord(bool rebuildNextTime) {
    const size_t count = TotalLevels > 0 ? static_cast<size_t>(TotalLevels) : 0;
    Stars.assign(count, 0);
    highScore = 0;
    IsGameStartedFirstTime = rebuildNextTime;
    Levels.assign(count, false);
    if (!Levels.empty()) {
        Levels[0] = true;
    }
    data = LevelData(Stars, highScore, Levels, IsGameStartedFirstTime);
}

void LevelManger::InitializVariables() {
    Load();
    // No stored record and a record marked for rebuilding are treated alike. The replacement
    // carries a false flag, so it is kept from then on.
    if (!data || data->IsGameStartedFirstTime) {
        FreshRecord(false);
        Save();
        Load();
    } else {
        Stars = data->Stars;
        highScore = data->highScore;
        Levels = data->Levels;
        IsGameStartedFirstTime = data->IsGameStartedFirstTime;
        // A record kept from a game with fewer levels gets the missing ones
        // locked and starless, so that every level has its entries.
        const size_t count = TotalLevels > 0 ? static_cast<size_t>(TotalLevels) : 0;
        // The lists only grow: 5 stored entries for 8 levels gain 3, while entries beyond
        // TotalLevels stay.
        if (Stars.size() < count) {
            Stars.resize(count, 0);
        }
        if (Levels.size() < count) {
            Levels.resize(count, false);
        }
    }
    RecomputeCurrentLevel();
}

void LevelManger::RecomputeCurrentLevel() {
    // Searches from the end for the highest unlocked level: {true, true, false} gives 2. The
    // decrement inside the condition lets the unsigned index stop at 0 without wrapping. If
    // nothing is unlocked, currentLevel keeps its value.
    for (size_t i = Levels.size(); i-- > 0;) {
        if (Levels[i]) {
            currentLevel = static_cast<int>(i) + 1;
            return;
        }
    }
}

// Levels are numbered from 1; a number out of range counts as locked.
bool LevelManger::IsUnlocked(int n) const {
    return n >= 1 && n <= static_cast<int>(Levels.size()) && Levels[n - 1];
}

int LevelManger::StarsOf(int n) const {
    return n >= 1 && n <= static_cast<int>(Stars.size()) ? Stars[n - 1] : 0;
}

// Finishing level n gives it stars and opens the next one. For n = 3, Levels[3] is level 4 and
// Stars[2] is level 3. The last level has no next entry to open, and n = 0 opens level 1 without
// touching stars. The new star count replaces the old one even when lower, and saving is left to
// the caller.
void LevelManger::Record(int n, int star) {
    if (n >= 0 && n < static_cast<int>(Levels.size())) {
        Levels[n] = true;
    }
    if (n >= 1 && n <= static_cast<int>(Stars.size())) {
        Stars[n - 1] = star;
    }
}

void LevelManger::Unlock_All_Levels() {
    // Every level is recorded first and the file written once: one start
    // must not rewrite the progress file once per level.
    bool changed = false;
    // Starting at level 2 of 5, this records 2, 3 and 4 with no stars, which opens 3, 4 and 5, and
    // ends with currentLevel at 5.
    while (currentLevel < TotalLevels) {
        Log::Info("Unlocked = " + std::to_string(currentLevel));
        Record(currentLevel, 0);
        changed = true;
        ++currentLevel;
    }
    if (changed) {
        Save();
    }
}

void LevelManger::LevelCompleted(int star, int Level) {
    if (Level < TotalLevels) {
        // The level to record comes from this preference; the Level argument only decides whether
        // recording is tried. The default 0 stands for no level.
        const int n = PlayerPrefs::GetInt(PrefKeys::Complete, 0);
        if (n >= 1 && n < TotalLevels) {
            Record(n, star);
            Save();
        } else {
            // A mission started without a level icon names no level.
            Log::Warning("LevelManger: no level to record for Complete = " + std::to_string(n));
        }
    }
    ReloadActiveScene();
}

// Unlike LevelCompleted, this records currentLevel and does not consult the preferences.
void LevelManger::Completed(int star) {
    if (currentLevel < TotalLevels) {
        Log::Info(std::to_string(currentLevel));
        Record(currentLevel, star);
        Save();
    }
    ReloadActiveScene();
}

void LevelManger::Reset() {
    // The fresh record must be in place before currentLevel is worked out from it, and saved
    // before the reload, so that a manager loading in the new scene reads the reset state.
    FreshRecord(true);
    RecomputeCurrentLevel();
    Save();
    ReloadActiveScene();
}

void LevelManger::MainMenu() {
    SceneManager::LoadScene("MainMenu");
}

void LevelManger::ScrollPosition(int level) {
    if (!scrollRect) {
        return;
    }
    float position = Offset;
    // Skips the division when there are no levels. With Offset 0, level 3 of 12 scrolls to 0.25.
    if (TotalLevels != 0) {
        position += static_cast<float>(level) / static_cast<float>(TotalLevels);
    }
    scrollRect->SetHorizontalNormalizedPosition(position);
}

void LevelManger::Save() {
    // Until Load or FreshRecord has filled data there is nothing to write into, and the file is
    // left alone.
    if (!data) {
        return;
    }
    data->setStars(Stars);
    data->setHighScore(highScore);
    data->setLevels(Levels);
    data->setIsGameStartedFirstTime(IsGameStartedFirstTime);
    ProgressFile::Write(ProgressFile::PathFor(FileName), *data);
}

void LevelManger::Load() {
    // A failed read leaves the present data as it was. The working fields are not updated here, so
    // a Save straight after Load writes their values over what was just read; InitializVariables
    // is what copies them across.
    if (auto stored = ProgressFile::Read(ProgressFile::PathFor(FileName))) {
        data = std::move(*stored);
    }
}

void LevelManger::Reflect(TypeBuilder<LevelManger>& t) {
    TF_FIELD(t, TotalLevels);
    TF_FIELD(t, parentFirst);
    TF_FIELD(t, IconPrefab);
    TF_FIELD(t, Stars);
    TF_FIELD(t, highScore);
    TF_FIELD(t, Levels);
    TF_FIELD(t, IsGameStartedFirstTime);
    TF_FIELD(t, currentLevel);
    TF_FIELD(t, zigzag);
    TF_FIELD(t, icons);
    TF_FIELD(t, icon);
    TF_FIELD(t, FileName);
    TF_FIELD(t, scrollRect);
    TF_FIELD(t, Offset);

    t.Op("LevelCompleted", &LevelManger::LevelCompleted);
    t.Op("Completed", &LevelManger::Completed);
    t.Op("Unlock_All_Levels", &LevelManger::Unlock_All_Levels);
    t.Op("Reset", &LevelManger::Reset);
    t.Op("MainMenu", &LevelManger::MainMenu);
    t.Op("ScrollPosition", &LevelManger::ScrollPosition);
    t.Op("Save", &LevelManger::Save);
    t.Op("Load", &LevelManger::Load);
    t.Op("InitializeLevel", &LevelManger::InitializeLevel);
    t.Op("InitializeIcon", &LevelManger::InitializeIcon);
    t.Op("InitializVariables", &LevelManger::InitializVariables);
}
TF_REGISTER(LevelManger)

}  // namespace tf

TF_ENGINE_STATIC(tf::LevelManger::ins)
