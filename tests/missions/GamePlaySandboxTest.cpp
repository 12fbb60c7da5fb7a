/*
 * Plays the loaded sandbox world from the outside: levels are loaded by number, buttons are
 * clicked by path, the shark is moved through its controller, and the results are read from the
 * quest manager and the scene. Other tests check the data itself: that each shark carries its
 * parts, and that the attack prefabs have a damage range and remove themselves. Play needs a fixed
 * order: load the level, let it run, press start, then move or finish the mission.
 */
#include <gtest/gtest.h>

#include "support/SandboxFixture.h"

#include "anim/Animator.h"
#include "core/Core.h"
#include "core/Switches.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "missions/GameController.h"
#include "missions/GamePlay.h"
#include "missions/QuestManager.h"
#include "physics/CharacterController.h"
#include "player/AttackTriggerC.h"
#include "player/BulletStatusC.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"
#include "render/ModelRenderer.h"
#include "render/model/Model.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "ui/Ui.h"

using namespace tf;

namespace {

using PlayerSandbox = test::PlayerSandboxFixture;

TEST_F(PlayerSandbox, SharkCarriesItsTriggerRules) {
    QuestManager& q = Load(1);
    Run(1);
    GameObject* shark = engine.FindByPath("Shark");
    ASSERT_TRUE(shark);
    EXPECT_TRUE(shark->activeSelf());
    auto* gamePlay = shark->GetComponentInChildren<GamePlay>();
    ASSERT_TRUE(gamePlay);
    EXPECT_EQ(GamePlay::ins.Get(), gamePlay);
    EXPECT_EQ(gamePlay->Player.Get(), shark);  // the attack controller's object
    EXPECT_TRUE(gamePlay->FoodInMouth);
    // The mouth and the quest manager have to name the same close-up camera.
    EXPECT_EQ(gamePlay->OtherCam.Get(), q.CloseUpCamera());
    EXPECT_EQ(gamePlay->UnderWaterEffect.Get(), engine.FindByPath("MainCamera/UnderWater"));
    EXPECT_GT(q.CurrentMission()->EatsInLevel, 0);
}

// The shop's three sharks, in its order: each a whole playable shark with
// its own model; the chosen one plays, the others stay asleep.
TEST_F(PlayerSandbox, EverySharkOfTheShopPlaysWhenChosen) {
    const char* models[] = {"shark_great", "shark_hammer", "shark_tiger"};
    for (int chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE(chosen);
        // The choice has to be stored before Load, which brings up the level with the chosen
        // shark.
        GlobalAccess::SetCurrentPlayer(chosen);
        QuestManager& q = Load(1);
        Run(0.5f);
        // Asserted before the loop, which indexes all three entries.
        ASSERT_EQ(q.Player.size(), 3u);
        EXPECT_EQ(q.currentPlayer, chosen);
        for (int i = 0; i < 3; ++i) {
            GameObject* shark = q.Player[static_cast<size_t>(i)].Get();
            ASSERT_TRUE(shark) << i;
            EXPECT_EQ(shark->activeSelf(), i == chosen) << i;
            // Checked before the next line reads the model's name.
            ASSERT_TRUE(shark->GetComponent<ModelRenderer>()->model) << i;
            EXPECT_EQ(shark->GetComponent<ModelRenderer>()->model->name, models[i]) << i;
            EXPECT_TRUE(shark->GetComponent<StatusC>()) << i;
            EXPECT_TRUE(shark->GetComponent<AttackTriggerC>()) << i;
            auto* animator = shark->GetComponent<Animator>();
            ASSERT_TRUE(animator) << i;
            EXPECT_TRUE(animator->HasParameter("Revive")) << i;
            // The true also searches inactive objects; two of the three sharks are asleep.
            auto* gamePlay = shark->GetComponentInChildren<GamePlay>(true);
            ASSERT_TRUE(gamePlay) << i;
            EXPECT_TRUE(gamePlay->OtherCam) << i;
            // Each shark must own its close-up camera; one that hangs under a sleeping shark would
            // be off with it.
            EXPECT_TRUE(gamePlay->OtherCam->transform().IsChildOf(shark->transform())) << i;
            EXPECT_TRUE(gamePlay->OutWaterEffect) << i;
        }
        EXPECT_EQ(q.ActivePlayer(), q.Player[static_cast<size_t>(chosen)].Get());
    }
}

TEST_F(PlayerSandbox, SwimmingIntoTheCheckpointCompletesTheMission) {
    QuestManager& q = Load(3);
    Run(1);
    ASSERT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn"));
    Run(0.1f);
    auto* body = engine.FindByPath("Shark")->GetComponent<CharacterController>();
    ASSERT_TRUE(body);
    // Up to 60 steps of 0.25 cover 15 units. A frame follows every step so that the trigger can be
    // met on the way, and the loop ends at the first checkpoint counted.
    for (int i = 0; i < 60 && q.checkPoints == 0; ++i) {
        body->Move({0, 0, 0.25f});
        engine.Frame(1 / 60.f);
    }
    EXPECT_EQ(q.checkPoints, 1);
    EXPECT_FALSE(engine.FindByPath("Course/CheckPoint")->activeSelf());
    EXPECT_TRUE(q.temp);
}

// The last mission shows the campaign's end instead of the success panel;
// a player must still have a way on from it.
TEST_F(PlayerSandbox, TheEndOfTheCampaignLeadsHome) {
    // The first load only serves to count the missions. Levels are numbered from 1, so the count
    // is also the number of the last one.
    const int last = static_cast<int>(Load(1).Quest.size());
    QuestManager& q = Load(last);
    Run(1);
    ASSERT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn"));
    Run(0.1f);
    // Called directly, so the last mission's own targets need not be met.
    q.QuestCompleted();
    Run(0.1f);
    ASSERT_TRUE(IsShown(q.QuestEndPanel));
    EXPECT_FALSE(IsShown(q.SuccessPanel));
    ASSERT_TRUE(Ui::Click("Canvas/QuestEndPanel/HomeBtn"));
    Run(0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(PlayerSandbox, GameControllerFindsTheStartedShark) {
    Load(2);
    Run(1);
    ASSERT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn"));
    // The controller fills its references when it first runs, which is
    // before the start button tags the shark; a second one started later
    // sees the tagged shark.
    auto* later = GameObject::Create("LateController")->AddComponent<GameController>();
    Run(0.1f);
    EXPECT_EQ(later->Player.Get(), engine.FindByPath("Shark"));
    EXPECT_TRUE(later->Attack);
}

TEST_F(PlayerSandbox, AttackTemplatesCarryTheirDamage) {
    struct Case {
        const char* path;
        AtkType type;
    };
    const Case cases[] = {{"prefabs/SharkBite.json", AtkType::Physic},
                          {"prefabs/EnergyBall.json", AtkType::Magic},
                          {"prefabs/TailWhip.json", AtkType::Physic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        // The fields are read from the loaded template; no copy is instantiated.
        GameObject* root = Prefabs::Load(c.path, error);
        ASSERT_TRUE(root) << error;
        auto* bullet = root->GetComponent<BulletStatusC>();
        ASSERT_TRUE(bullet);
        EXPECT_EQ(bullet->AttackType, c.type);
        // Strictly less, so that equal bounds fail too.
        EXPECT_LT(bullet->damage, bullet->damageMax);
    }
}

// A bite or blast that meets nothing must still go: each attack leaves one,
// and over an hour of play the ones that missed would pile up in the world
// and the physics.
TEST_F(PlayerSandbox, AttacksThatHitNothingGoAwayByThemselves) {
    const char* attacks[] = {"prefabs/SharkBite.json", "prefabs/TailWhip.json",
                             "prefabs/EnergyBall.json", "prefabs/HunterBite.json",
                             "prefabs/Harpoon.json"};
    for (const char* path : attacks) {
        SCOPED_TRACE(path);
        std::string error;
        GameObject* root = Prefabs::Load(path, error);
        ASSERT_TRUE(root) << error;
        // Placed 500 units up, away from the level, so that the attack has nothing to hit.
        Ref<GameObject> shot = Instantiate(*root, {0, 500, 0}, Quaternion{1, 0, 0, 0});
        // Without this check a copy that was never made would pass as one that went away.
        ASSERT_TRUE(shot);
        Run(2);
        EXPECT_FALSE(shot) << "still in the world after 2 s";
    }
}

}  // namespace
