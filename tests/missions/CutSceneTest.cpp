#include <gtest/gtest.h>

#include "MissionFixture.h"

using namespace tf;

namespace {

class CutSceneTest : public MissionTest {
protected:
    // A scene whose mission 1 opens with a cut scene; entries are added
    // before the controller wakes.
    QuestManager& BuildWith(std::vector<std::pair<int, std::string>> entries) {
        QuestManager& q =
            Build({{}, {.kills = 1, .cutScene = HasCutScene::CutSceneAvailable}}, 1, false);
        for (auto& [mission, caption] : entries) {
            auto* rig = GameObject::Create("Rig" + std::to_string(rigs.size()));
            rig->SetActive(false);
            rigs.push_back(rig);
            q.CutScenes.push_back({rig, mission, caption});
        }
        Wake();
        return q;
    }

    // Seconds from creation until "Quest Loaded", in steps of dt.
    float TimeToLoad(LogCapture& log, float dt) {
        float t = 0;
        while (!log.Contains("Quest Loaded") && t < 30) {
            Engine::Current().Frame(dt);
            t += dt;
        }
        return t;
    }

    std::vector<GameObject*> rigs;
};

TEST_F(CutSceneTest, CaptionTimeAndFiveSecondsPassBeforeTheMissionLoads) {
    struct Case {
        int characters;
    } cases[] = {{0}, {40}, {150}};
    for (const Case& c : cases) {
        Engine fresh;
        LogCapture log;
        rigs.clear();
        QuestManager& q = BuildWith({{1, std::string(static_cast<size_t>(c.characters), 'a')}});
        EXPECT_TRUE(q.inCutScene);
        float dt = 0.005f;  // fine frames, so each 0.01 s wait ends on time
        float t = TimeToLoad(log, dt);
        float expected = static_cast<float>(c.characters) * 0.01f + 5.f;
        EXPECT_NEAR(t, expected, 2 * dt) << c.characters;
    }
}

TEST_F(CutSceneTest, RigPlaysWithItsCaptionThenHandsOver) {
    LogCapture log;
    QuestManager& q = BuildWith({{1, "Sharks ahead"}});
    GameObject* box = q.CutSceneText->transform().parent()
                          ? &q.CutSceneText->transform().parent()->gameObject()
                          : nullptr;
    ASSERT_TRUE(box);
    EXPECT_TRUE(rigs[0]->activeSelf());
    EXPECT_TRUE(box->activeSelf());
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_FALSE(shark->activeSelf());
    Run(1);
    EXPECT_EQ(q.CutSceneText->text, "Sharks ahead");
    Run(4.5f);
    EXPECT_TRUE(log.Contains("Quest Loaded"));
    EXPECT_FALSE(rigs[0]->activeSelf());
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(shark->activeSelf());
    EXPECT_TRUE(Shown(q.InstructionPanel));
}

TEST_F(CutSceneTest, OnlyTheFirstMatchingEntryPlays) {
    QuestManager& q = BuildWith({{0, "other"}, {1, "first"}, {1, "second"}});
    EXPECT_FALSE(rigs[0]->activeSelf());
    EXPECT_TRUE(rigs[1]->activeSelf());
    EXPECT_FALSE(rigs[2]->activeSelf());
    Run(0.5f);
    EXPECT_EQ(q.CutSceneText->text, "first");
}

// A mission marked for a cut scene with no entry of its own plays no rig,
// says so once and loads at once, so its Start button works as ever.
TEST_F(CutSceneTest, NoMatchingEntryLoadsTheMissionWithoutOne) {
    LogCapture log;
    QuestManager& q = BuildWith({{0, "other"}, {2, "later"}});
    EXPECT_FALSE(q.inCutScene);
    EXPECT_EQ(log.Count("QuestManager: mission 1 has no cut scene"), 1u);
    EXPECT_TRUE(log.Contains("Quest Loaded"));
    Run(2);
    EXPECT_FALSE(rigs[0]->activeSelf());
    EXPECT_FALSE(rigs[1]->activeSelf());
    EXPECT_TRUE(shark->activeSelf());
    EXPECT_TRUE(Shown(q.InstructionPanel));
    ASSERT_TRUE(q.InstructionalDiscription);
    EXPECT_EQ(q.InstructionalDiscription->text, "Go");
    q.StartGame();
    EXPECT_TRUE(q.OkPressed);
    EXPECT_EQ(log.Count("QuestManager: mission 1 has no cut scene"), 1u);
}

}  // namespace
