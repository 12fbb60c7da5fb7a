/*
 * Plays one bite in the sandbox world: the shark is pushed forward frame by frame until a fish
 * hangs under its mouth, then time runs on until that fish is gone and the eat is counted.
 */
#include <gtest/gtest.h>

#include "support/SandboxFixture.h"

#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/PrefKeys.h"
#include "missions/QuestManager.h"
#include "physics/CharacterController.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"
#include "ui/Ui.h"
#include "world/MyPatrollingAIScript.h"

using namespace tf;

namespace {

using PlayerSandboxEat = test::PlayerSandboxFixture;

TEST_F(PlayerSandboxEat, SharkSwimsIntoAFishThatIsEatenAndGone) {
    QuestManager* q = &Load(1);
    Run(1);
    GameObject* fish = engine.FindByPath("Fishes/Fish_1");
    ASSERT_TRUE(fish && fish->GetComponent<MyPatrollingAIScript>());
    EXPECT_TRUE(engine.FindByPath("Fishes/Fish_2/Glow")->activeSelf());
    ASSERT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn"));
    Run(0.1f);
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
    Ref<GameObject> eaten = fish;
    auto* body = engine.FindByPath("Shark")->GetComponent<CharacterController>();
    // At most 60 steps of 0.05, 3 units in all; the loop stops once the fish is found under the
    // mouth.
    for (int i = 0; i < 60 && !engine.FindByPath("Shark/Mouth/FoodInMouth/Fish_1"); ++i) {
        body->Move({0, 0, 0.05f});
        engine.Frame(1 / 60.f);
    }
    ASSERT_TRUE(engine.FindByPath("Shark/Mouth/FoodInMouth/Fish_1"));
    EXPECT_EQ(q->eatCount, 0);
    Run(4.6f);
    EXPECT_EQ(q->eatCount, 1);
    EXPECT_FALSE(eaten);
    EXPECT_TRUE(engine.FindByPath("Fishes/Fish_2")) << "one fish per bite";
}

}  // namespace
