/*
 * Checks mission pieces that react to the player: a checkpoint that hands over to the next, a
 * quest tray that opens and closes, and a minimap that turns world positions into map points.
 * Objects are built in code, then the tests call a method or flip an animator flag and look at the
 * result. Tray timing is checked by running frames to just short of a moment and then past it.
 */
#include <gtest/gtest.h>

#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "core/Core.h"
#include "kits/MapController.h"
#include "kits/MapMarker.h"
#include "missions/ActiveNextCP.h"
#include "missions/questOpenClose.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

using namespace tf;

namespace {

struct Checkpoint {
    GameObject* go;
    GameObject* rig;
    MapMarker* marker;
    ActiveNextCP* link;
};

Checkpoint MakeCheckpoint(const std::string& name) {
    auto* go = GameObject::Create(name);
    auto* rig = GameObject::Create("Ring", &go->transform());
    auto* marker = GameObject::Create("Marker", &go->transform())->AddComponent<MapMarker>();
    auto* link = go->AddComponent<ActiveNextCP>();
    // Only the ring is wired here. The next checkpoint and the particles stay unset, which is what
    // makes a checkpoint the last of its chain.
    link->currentRig = rig;
    return {go, rig, marker, link};
}

TEST(CheckpointChain, ReachingOneRevealsTheNext) {
    Engine engine;
    Checkpoint first = MakeCheckpoint("CP1");
    Checkpoint next = MakeCheckpoint("CP2");
    next.go->SetActive(false);
    // The next checkpoint, its marker and the particles all start hidden, so the checks after
    // ActiveNext can't pass by default.
    next.marker->isActive = false;
    auto* particles = GameObject::Create("Sparkles");
    particles->SetActive(false);
    first.link->NextCheckPoint = &next.go->transform();
    first.link->ParticlesObj = &particles->transform();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(first.go->tag(), "CheckPoint");

    first.link->ActiveNext();
    EXPECT_FALSE(first.rig->activeSelf());
    EXPECT_FALSE(first.marker->isActive);
    EXPECT_TRUE(first.go->activeSelf());
    EXPECT_TRUE(next.go->activeSelf());
    EXPECT_TRUE(next.marker->isActive);
    EXPECT_TRUE(next.rig->activeSelf());
    EXPECT_TRUE(particles->activeSelf());
}

TEST(CheckpointChain, TheLastLinkOnlyHidesItself) {
    Engine engine;
    Checkpoint last = MakeCheckpoint("CPLast");
    engine.Frame(1 / 60.f);
    last.link->ActiveNext();
    EXPECT_FALSE(last.rig->activeSelf());
    EXPECT_FALSE(last.marker->isActive);
    EXPECT_TRUE(last.go->activeSelf());
}

// Runs frames of 1/60 s for the given game time.
void RunFrames(Engine& engine, float seconds) {
    // Summed floats can end a hair below the target; the 1e-4 margin keeps that from adding one
    // more frame.
    for (float t = 0; t < seconds - 1e-4f; t += 1 / 60.f) {
        engine.Frame(1 / 60.f);
    }
}

class QuestTrayTest : public ::testing::Test {
protected:
    QuestTrayTest() {
        auto& machine = AnimatorController::Register(AnimatorController::FromJson(
            Json::parse(R"({"states": [{"name": "Shown"}, {"name": "QuestSlide"},
                                       {"name": "QuestSlideR"}]})"),
            "quest_tray_test"));
        auto* go = GameObject::Create("Tray");
        animator = go->AddComponent<Animator>();
        animator->controller = &machine;
        tray = go->AddComponent<questOpenClose>();
        auto* btn = GameObject::Create("Toggle");
        icon = btn->AddComponent<Image>();
        tray->openCloseBtn = btn->AddComponent<Button>();
        for (int i = 0; i < 2; ++i) {
            tray->questTray[static_cast<size_t>(i)] = &sprites[i];
        }
        // The first frame comes after the wiring, so the tray starts with its button, icons and
        // controller in place.
        Run(1 / 60.f);
    }
    void Run(float seconds) { RunFrames(engine, seconds); }
    Sprite* Icon() const { return icon->sprite.Get(); }

    Engine engine;
    Sprite sprites[2];
    Animator* animator = nullptr;
    Image* icon = nullptr;
    questOpenClose* tray = nullptr;
};

TEST_F(QuestTrayTest, PressesSlideTheTrayAndSwapTheIconLater) {
    EXPECT_EQ(tray->anim.Get(), animator);  // taken from its own object
    tray->OpenClose();
    EXPECT_FALSE(tray->isOpen);
    EXPECT_TRUE(animator->IsInState("QuestSlide"));
    // The icon lags behind the press: unchanged after 1.4 s, changed by 1.6 s.
    Run(1.4f);
    EXPECT_EQ(Icon(), nullptr);
    Run(0.2f);
    EXPECT_EQ(Icon(), &sprites[1]);

    tray->OpenClose();
    EXPECT_TRUE(tray->isOpen);
    EXPECT_TRUE(animator->IsInState("QuestSlideR"));
    Run(1.6f);
    EXPECT_EQ(Icon(), &sprites[0]);
}

TEST_F(QuestTrayTest, TwoQuickPressesLeaveTheLaterIcon) {
    tray->OpenClose();
    Run(0.5f);
    tray->OpenClose();
    // Now 1.7 s after the first press and 1.2 s after the second, so only the first change is due.
    // Another 0.5 s brings the second to 1.7 s.
    Run(1.2f);
    EXPECT_EQ(Icon(), &sprites[1]);  // the first press's change
    Run(0.5f);
    EXPECT_EQ(Icon(), &sprites[0]);  // the second one decides
}

// The in-play tray: shown, it slides in from the screen edge, stays a few
// seconds and tucks away to its tab; the toggle (its own, or the mission
// controller's "Open" on its state machine) brings it back for good.
class SlidingTrayTest : public ::testing::Test {
protected:
    SlidingTrayTest() {
        auto& machine = AnimatorController::Register(AnimatorController::FromJson(
            Json::parse(R"({"parameters": [{"name": "Open", "type": "bool", "default": true}],
                           "states": [{"name": "Shown"}, {"name": "QuestSlide"},
                                      {"name": "QuestSlideR"}]})"),
            "sliding_tray_test"));
        go = GameObject::Create("Tray");
        // Kept inactive until the positions and times are set, because activating it is what
        // places the tray and starts its slide.
        go->SetActive(false);
        rect = go->AddComponent<RectTransform>();
        animator = go->AddComponent<Animator>();
        animator->controller = &machine;
        tray = go->AddComponent<questOpenClose>();
        tray->openPosition = {-660, 200};
        tray->closedPosition = {-1160, 200};
        tray->slideTime = 0.4f;
        tray->tuckAfter = 5;
        go->SetActive(true);
    }
    void Run(float seconds) { RunFrames(engine, seconds); }
    float X() const { return rect->anchoredPosition.x; }

    Engine engine;
    GameObject* go = nullptr;
    RectTransform* rect = nullptr;
    Animator* animator = nullptr;
    questOpenClose* tray = nullptr;
};

TEST_F(SlidingTrayTest, SlidesInStaysAWhileThenTucksAwayToItsTab) {
    EXPECT_FLOAT_EQ(X(), -1160);
    Run(0.2f);
    EXPECT_GT(X(), -1160);
    EXPECT_LT(X(), -660);
    Run(0.3f);
    EXPECT_FLOAT_EQ(X(), -660);
    EXPECT_TRUE(tray->isOpen);
    // 4.8 s since it was shown, so the 5 s stay isn't over; the next run takes it to 5.5 s.
    Run(4.3f);
    EXPECT_TRUE(tray->isOpen);
    Run(0.7f);
    EXPECT_FALSE(tray->isOpen);
    EXPECT_TRUE(animator->IsInState("QuestSlide"));
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), -1160);

    tray->OpenClose();  // the tab
    // Twice the tuck delay, to show that a press doesn't start the timer again.
    Run(10);
    EXPECT_TRUE(tray->isOpen) << "opened by the player, it stays open";
    EXPECT_FLOAT_EQ(X(), -660);

    go->SetActive(false);  // hidden (a failure offer) and shown again
    go->SetActive(true);
    EXPECT_FLOAT_EQ(X(), -1160);
    // Showing the tray again does start a new timer, even though the player had opened it before.
    Run(6);
    EXPECT_FALSE(tray->isOpen);
}

TEST_F(SlidingTrayTest, APressBeforeItTucksAwayKeepsThePlayersChoice) {
    Run(1);
    tray->OpenClose();
    EXPECT_FALSE(tray->isOpen);
    Run(1);
    tray->OpenClose();
    // Ends 10 s after the tray was shown; the first timer would have closed it long before if the
    // presses hadn't cancelled it.
    Run(8);
    EXPECT_TRUE(tray->isOpen);
}

TEST_F(SlidingTrayTest, TheControllersOpenFlagMovesTheTray) {
    Run(1);
    // Open is true by default, so this flip closes the tray without a call to OpenClose.
    animator->SetBool("Open", !animator->GetBool("Open"));  // QuestPnlController
    Run(1);
    EXPECT_FALSE(tray->isOpen);
    EXPECT_FLOAT_EQ(X(), -1160);
    animator->SetBool("Open", !animator->GetBool("Open"));
    Run(8);
    EXPECT_TRUE(tray->isOpen);
    EXPECT_FLOAT_EQ(X(), -660);
    EXPECT_TRUE(animator->GetBool("Open"));
}

TEST(Minimap, PointsAreRelativeToTheTrackedPlayer) {
    Engine engine;
    auto* map = GameObject::Create("Map")->AddComponent<MapController>();
    map->mapRadius = 50;
    auto* shark = GameObject::Create("Shark");
    shark->transform().SetPosition({10, 0, 10});
    shark->transform().SetEulerAngles({0, 90, 0});
    map->SetPlayer(&shark->transform());
    // Yaw 90 turns forward to +x, so the point is (35, 0, 10), 25 units ahead. On a map of radius
    // 50 that is 25 / 50 = 0.5 straight up.
    Vector2 ahead =
        map->MapPoint(shark->transform().position() + shark->transform().forward() * 25.f);
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4);
    map->rotateWithPlayer = false;
    // With rotation off, +z is up: 60 - 10 = 50 units gives 50 / 50 = 1. The height of 5 has no
    // effect.
    Vector2 north = map->MapPoint({10, 5, 60});
    EXPECT_NEAR(north.x, 0, 1e-4);
    EXPECT_NEAR(north.y, 1, 1e-4);
}

}  // namespace
