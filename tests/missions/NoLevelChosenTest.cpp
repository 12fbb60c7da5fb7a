#include <gtest/gtest.h>

#include "missions/MissionFixture.h"

using namespace tf;

namespace {

// A gameplay scene entered with no level chosen, as on a start that skipped
// the level icons (the tutorial's way on), plays level 1.
TEST_F(MissionTest, NoLevelChosenPlaysLevelOne) {
    for (int stored : {0, -3}) {
        SCOPED_TRACE(stored);
        Engine fresh;
        LogCapture log;
        PlayerPrefs::SetInt(PrefKeys::CurrentLevel, stored);
        QuestManager& q =
            Build({{.kills = 1, .cutScene = HasCutScene::NoCutSceneAvailable}}, 0, false);
        q.TestingMode = false;
        Wake();
        Run(6);
        EXPECT_EQ(q.currentQuest, 0);
        EXPECT_TRUE(log.Contains("Quest Loaded"));
        EXPECT_TRUE(Shown(q.InstructionPanel));
    }
}

}  // namespace
