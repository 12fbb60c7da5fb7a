#pragma once

#include <optional>
#include <vector>

#include "core/Core.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace tf {

// One level icon of the level-selection screen. Its object's name is the
// level number; it starts with the locked look and, when it first runs,
// switches on what the progress in LevelManger::ins allows.
class Levels : public Behaviour {
public:
    TF_COMPONENT(Levels, Behaviour)

    bool Unlock = false;  // copied from the manager
    Ref<Button> btn;
    Ref<Text> LevelNo;
    std::vector<Ref<GameObject>> Stars;  // star images, in display order
    Ref<GameObject> CurrentLevel;        // the current-level marker
    Ref<GameObject> LockIcon;

    void Start() override;

    // The plain set-up: number, lock, stars or marker, and the scroll position.
    void InitializeLevel();
    // The picture set-up: the same with the level's picture on the button,
    // without touching the scroll position.
    void InitializeIcons();
    // Plays this icon's level through the loading scene.
    void Play();

    // The level number the object's name spells, if it spells one.
    std::optional<int> LevelNumber() const;

private:
    void SetUp(bool picture);
};

}  // namespace tf
