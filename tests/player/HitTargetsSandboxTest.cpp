/*
 * Loads a sandbox mission, checks that its shark, crate, building and boat carry the components
 * the hunt depends on, then starts the mission and wrecks the boat to see it won. The start button
 * must be clicked, and a moment simulated, before the wreck is reported to the quest.
 */
#include <gtest/gtest.h>

#include "support/SandboxFixture.h"

#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/PrefKeys.h"
#include "missions/QuestManager.h"
#include "player/ShowEnemyHealthC.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"
#include "ui/Ui.h"
#include "world/PropsDestroyer.h"
#include "world/VehicleHealth.h"

using namespace tf;

namespace {

using PlayerSandboxTargets = test::PlayerSandboxFixture;

TEST_F(PlayerSandboxTargets, WreckingTheMarkedBoatWinsTheMission) {
    QuestManager* q = &Load(4);
    Run(1);
    EXPECT_TRUE(engine.FindByPath("Shark")->GetComponent<ShowEnemyHealthC>());
    EXPECT_TRUE(engine.FindByPath("Shore/Crate")->GetComponent<PropsDestroyer>());
    auto* building = engine.FindByPath("Shore/Building")->GetComponent<VehicleHealth>();
    ASSERT_TRUE(building);
    EXPECT_GT(building->RewardPoints, 0);
    auto* boat = engine.FindByPath("Shore/Boat")->GetComponent<VehicleHealth>();
    ASSERT_TRUE(boat && boat->PointingTarget);
    EXPECT_EQ(boat->maxHealth, boat->Health);
    ASSERT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn"));
    Run(0.1f);
    // Setting the field wrecks nothing by itself; CheckHealth is the call that notices the zero
    // and reports the wreck to the quest.
    boat->Health = 0;
    boat->CheckHealth();
    EXPECT_EQ(q->objectDestroyed, 1);
    EXPECT_TRUE(q->isCompleted) << "the only target is met";
}

}  // namespace
