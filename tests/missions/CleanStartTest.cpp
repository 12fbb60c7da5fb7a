/*
 * Proves that static game state doesn't leak from one engine to the next. A table pairs a lambda
 * that spoils a static with one that tests for its default; all are spoiled while a first engine
 * lives, and tested once that engine is gone and a second is built. Published instance pointers
 * and a loaded prefab go through the same change of engines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "audio/AudioListener.h"
#include "core/Content.h"
#include "core/Core.h"
#include "files/TempFolder.h"
#include "missions/GamePlay.h"
#include "missions/QuestManager.h"
#include "player/AttackTriggerC.h"
#include "player/GlobalConditionC.h"
#include "player/PlayerMecanimAnimationC.h"
#include "render/RenderSettings.h"
#include "scene/SceneLoader.h"

using namespace tf;

namespace {

// Whatever one engine leaves in the game-wide statics, the next engine
// starts without it: published instances, global flags, render and
// listener settings, loaded prefabs.
TEST(CleanStart, ANewEngineStartsWithEveryGameWideStaticAtItsDefault) {
    struct Static {
        const char* what;
        std::function<void()> dirty;
        std::function<bool()> isDefault;
    };
    const Static statics[] = {
        {"freezeAll", [] { GlobalConditionC::freezeAll = true; },
         [] { return !GlobalConditionC::freezeAll; }},
        {"freezePlayer", [] { GlobalConditionC::freezePlayer = true; },
         [] { return !GlobalConditionC::freezePlayer; }},
        {"eventVar", [] { GlobalConditionC::eventVar[3] = 7; },
         [] { return GlobalConditionC::eventVar[3] == 0; }},
        {"playerId", [] { GlobalConditionC::playerId = 2; },
         [] { return GlobalConditionC::playerId == 0; }},
        {"isRunning", [] { PlayerMecanimAnimationC::isRunning = true; },
         [] { return !PlayerMecanimAnimationC::isRunning; }},
        {"fog", [] { RenderSettings::fog = true; }, [] { return !RenderSettings::fog; }},
        {"listener pause", [] { AudioListener::pause = true; },
         [] { return !AudioListener::pause; }},
        {"listener volume", [] { AudioListener::SetVolume(0.25f); },
         [] { return AudioListener::volume() == 1; }},
    };

    TempFolder content{"clean-start"};
    std::filesystem::create_directories(content / "prefabs");
    std::ofstream(content / "prefabs/Fish.json") << R"({"name": "Fish"})";
    // The content root isn't among the things a new engine is expected to reset, so the old one is
    // kept and put back at the end.
    const auto oldRoot = Content::Root();
    Content::SetRoot(content.Path());

    {
        Engine first;
        std::string error;
        GameObject* firstFish = Prefabs::Load("prefabs/Fish.json", error);
        ASSERT_TRUE(firstFish) << error;
        GameObject* holder = GameObject::Create("Controller");
        // Inactive, so the component's own startup takes no part; the two statics are filled by
        // hand below.
        holder->SetActive(false);
        auto* quest = holder->AddComponent<QuestManager>();
        QuestManager::ins = quest;
        MissionHub::ins = quest;
        for (const Static& s : statics) {
            s.dirty();
        }
    }

    // Built only after the block above has destroyed the first engine, so the two never exist at
    // once.
    Engine second;
    for (const Static& s : statics) {
        EXPECT_TRUE(s.isDefault()) << s.what;
    }
    // The last two pointers aren't set by this test and are only checked to be empty.
    for (bool published : {bool(QuestManager::ins), bool(MissionHub::ins), bool(GamePlay::ins),
                           bool(AttackTriggerC::ins)}) {
        EXPECT_FALSE(published);
    }
    // The prefab is read again into the new engine, not taken from the old one.
    std::string error;
    GameObject* fish = Prefabs::Load("prefabs/Fish.json", error);
    ASSERT_TRUE(fish) << error;
    EXPECT_TRUE(fish->IsAlive());
    // A prefab kept from the first engine would belong to that engine's template scene, so the
    // address shows which one loaded it.
    EXPECT_EQ(fish->scene(), &second.TemplateScene());
    Content::SetRoot(oldRoot);
}

}  // namespace
