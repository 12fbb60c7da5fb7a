/*
 * Runs the tutorial overlay against a small content folder of its own and follows it from the
 * first step to the loading screen. SetUp points the global content root at that folder, wires
 * five steps by hand and wakes the scene; the tests then call Next and SkipTutorial directly and
 * use Run(kDt) before looking for a scene change. TearDown has to put the global root back for the
 * tests that follow.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "MissionFixture.h"
#include "core/Content.h"
#include "missions/Tutorial.h"
#include "scene/SceneManager.h"

using namespace tf;

namespace {

// A first visit: the tutorial overlay with five steps, and a content folder
// whose build list has the loading screen the tutorial leaves for.
class TutorialTest : public MissionTest {
protected:
    void SetUp() override {
        // The folder must exist before the streams open files in it. Each temporary stream closes
        // at the end of its statement, so both files are complete when Reload reads the build
        // list, which in turn must come after SetRoot.
        std::filesystem::create_directories(content_ / "scenes");
        std::ofstream(content_ / "build.json") << R"({"scenes": ["Loading"]})";
        std::ofstream(content_ / "scenes" / "Loading.json") << R"({"objects": []})";
        Content::SetRoot(content_.Path());
        BuildList::Reload();

        PlayerPrefs::SetInt(PrefKeys::Tutorial, 0);
        QuestManager& q = Build({{.kills = 1}, {}}, 0, false);
        tutorial = q.TutorialPnl->AddComponent<Tutorial>();
        tutorial->InfoPnl = GameObject::Create("InfoPnl", &q.TutorialPnl->transform());
        tutorial->Nextbtn = GameObject::Create("Next", &q.TutorialPnl->transform());
        for (int i = 0; i < 5; ++i) {
            BtnsInfo step;
            // Obj is not hidden here, unlike the hand and the text, so a test that finds controls
            // 1 to 4 inactive is seeing what the tutorial did on waking.
            step.Obj = GameObject::Create("Control" + std::to_string(i), &canvas->transform());
            step.animatedHand = GameObject::Create("Hand" + std::to_string(i));
            step.infoTxt = GameObject::Create("Info" + std::to_string(i));
            step.animatedHand->SetActive(false);
            step.infoTxt->SetActive(false);
            tutorial->ins.push_back(step);
        }
        // Position and rotation are set before Wake so that the first test can tell which of them
        // the tutorial changes: the shark should take the mission's position and keep its own 45
        // degrees.
        q.Quest[0].Level->transform().SetPosition({7, 8, 9});
        shark->transform().SetEulerAngles({0, 45, 0});
        Wake();
        Run(kDt);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the root moves away from content_
        // while that object is still alive.
        Content::SetRoot(TF_CONTENT_DIR);
        BuildList::Reload();
    }

    const BtnsInfo& Step(int i) const { return tutorial->ins[static_cast<size_t>(i)]; }
    // True only if the control, the hand and the text are all on; activeSelf reads each object's
    // own flag and not its parents'.
    bool StepShown(int i) const {
        return Step(i).Obj->activeSelf() && Step(i).animatedHand->activeSelf() &&
               Step(i).infoTxt->activeSelf();
    }

    TempFolder content_{"tidefang-tutorial"};
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, OpensOnTheFirstStepWithTheSharkAtTheFirstMission) {
    EXPECT_TRUE(shark->activeSelf());
    EXPECT_EQ(shark->transform().position(), (Vector3{7, 8, 9}));
    EXPECT_NEAR(shark->transform().eulerAngles().y, 45, 0.01);
    EXPECT_FALSE(quest->pauseBtn->gameObject().activeSelf());
    EXPECT_TRUE(StepShown(0));
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(Step(i).Obj->activeSelf()) << i;
    }
    EXPECT_TRUE(tutorial->InfoPnl->activeSelf());
    EXPECT_TRUE(tutorial->Nextbtn->activeSelf());
}

TEST_F(TutorialTest, FourPressesAdvanceAndTheFifthFinishes) {
    // x is the zero-based index of the step on show, so it equals the number of presses: after
    // press 1, step 1 is complete and step 0 keeps just its control. The stored flag must stay 0
    // and the scene must not change until the last step is left.
    for (int press = 1; press <= 4; ++press) {
        tutorial->Next();
        EXPECT_EQ(tutorial->x, press);
        EXPECT_TRUE(StepShown(press)) << press;
        EXPECT_FALSE(Step(press - 1).animatedHand->activeSelf()) << press;
        EXPECT_FALSE(Step(press - 1).infoTxt->activeSelf()) << press;
        EXPECT_TRUE(Step(press - 1).Obj->activeSelf()) << press;  // revealed controls stay
        EXPECT_TRUE(tutorial->Nextbtn->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Tutorial), 0);
        Run(kDt);
        EXPECT_NE(SceneManager::GetActiveScene().name, "Loading");
    }
    // A scale other than 1 makes the reset visible; with the default, the check below would pass
    // even if nothing had been reset.
    Time::timeScale = 0.5f;
    tutorial->Next();
    EXPECT_FALSE(quest->TutorialPnl->activeSelf());
    EXPECT_FALSE(Step(4).animatedHand->activeSelf());
    EXPECT_FALSE(Step(4).infoTxt->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Tutorial), 1);
    Run(kDt);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
}

TEST_F(TutorialTest, SkipStoresTheFlagAtOnce) {
    // Skipping from step 1 shows that the flag does not depend on reaching the last step. It is
    // read before Run, while the scene change is checked after it.
    tutorial->Next();
    tutorial->SkipTutorial();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Tutorial), 1);
    Run(kDt);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
}

}  // namespace
