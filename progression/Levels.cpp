/*
 * Fills in one icon of the level screen from the progress held by LevelManger::ins. Start runs the
 * plain set-up, the picture set-up or both, by the manager's two flags, and both go through SetUp,
 * which takes the level number from the object's name. Play stores that number in the preferences
 * and leaves for the loading scene.
 */
#include "progression/Levels.h"

#include <charconv>

#include "game_flow/PrefKeys.h"
#include "prefs/PlayerPrefs.h"
#include "progression/LevelManger.h"
#include "scene/SceneManager.h"
#include "ui/Image.h"

namespace tf {

// The whole name must be a number: "12" gives 12, while "12a", "Level 3" and an empty name give
// nullopt, as does a number too large for int.
std::optional<int> Levels::LevelNumber() const {
    const std::string& name = gameObject().name;
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return n;
}

void Levels::Start() {
    Time::timeScale = 1;
    LevelManger* manager = LevelManger::ins.Get();
    if (!manager) {
        Log::Warning("Levels: no LevelManger");
        return;
    }
    if (manager->zigzag) {
        InitializeLevel();
    }
    if (manager->icons) {
        InitializeIcons();
    }
}

void Levels::InitializeLevel() {
    SetUp(false);
}

void Levels::InitializeIcons() {
    SetUp(true);
}

void Levels::SetUp(bool picture) {
    LevelManger* manager = LevelManger::ins.Get();
    if (!manager) {
        return;
    }
    if (LevelNo) {
        LevelNo->text = gameObject().name;
    }
    std::optional<int> number = LevelNumber();
    if (!number) {
        Log::Warning("Levels: icon \"" + gameObject().name + "\" is not named by a level number");
        return;
    }
    const int n = *number;
    // Level numbers start at 1 and the list at 0, so level 3 takes icon[2]; a level without a
    // picture leaves the button's image alone.
    if (picture && btn && n >= 1 && n <= static_cast<int>(manager->icon.size())) {
        if (auto* image = btn->GetComponent<Image>()) {
            image->sprite = manager->icon[n - 1];
        }
    }
    const int s = manager->StarsOf(n);
    Unlock = manager->IsUnlocked(n);
    if (Unlock) {
        Show(LockIcon, false);
        if (btn) {
            btn->interactable = true;
        }
        if (LevelNo) {
            LevelNo->gameObject().SetActive(true);
        }
        if (!picture) {
            // Each open icon scrolls in turn, so the last one to run decides where the list rests.
            manager->ScrollPosition(n - 1);
        }
    }
    if (manager->currentLevel == n) {
        Show(CurrentLevel, true);
    } else {
        // With s = 2 the first two star images light up; the current level shows its marker
        // instead.
        for (int k = 0; k < s && k < static_cast<int>(Stars.size()); ++k) {
            if (Stars[k]) {
                Stars[k]->SetActive(true);
            }
        }
    }
}

void Levels::Play() {
    std::optional<int> n = LevelNumber();
    if (!n) {
        Log::Warning("Levels: icon \"" + gameObject().name + "\" is not named by a level number");
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, *n);
    PlayerPrefs::SetInt(PrefKeys::Complete, *n);
    SceneManager::LoadScene("Loading");
}

void Levels::Reflect(TypeBuilder<Levels>& t) {
    TF_FIELD(t, Unlock);
    TF_FIELD(t, btn);
    TF_FIELD(t, LevelNo);
    TF_FIELD(t, Stars);
    TF_FIELD(t, CurrentLevel);
    TF_FIELD(t, LockIcon);
    t.Op("InitializeLevel", &Levels::InitializeLevel);
    t.Op("InitializeIcons", &Levels::InitializeIcons);
    t.Op("Play", &Levels::Play);
}
TF_REGISTER(Levels)

}  // namespace tf
