#include <gtest/gtest.h>

#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "core/Core.h"
#include "kits/MapController.h"
#include "kits/MapMarker.h"
#include "missions/ActiveNextCP.h"
#include "missions/questOpenClose.h"
#include "ui/Image.h"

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
    link->currentRig = rig;
    return {go, rig, marker, link};
}

TEST(CheckpointChain, ReachingOneRevealsTheNext) {
    Engine engine;
    Checkpoint first = MakeCheckpoint("CP1");
    Checkpoint next = MakeCheckpoint("CP2");
    next.go->SetActive(false);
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
        Run(1 / 60.f);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1 / 60.f) {
            engine.Frame(1 / 60.f);
        }
    }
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
    Run(1.2f);
    EXPECT_EQ(Icon(), &sprites[1]);  // the first press's change
    Run(0.5f);
    EXPECT_EQ(Icon(), &sprites[0]);  // the second one decides
}

TEST(Minimap, PointsAreRelativeToTheTrackedPlayer) {
    Engine engine;
    auto* map = GameObject::Create("Map")->AddComponent<MapController>();
    map->mapRadius = 50;
    auto* shark = GameObject::Create("Shark");
    shark->transform().SetPosition({10, 0, 10});
    shark->transform().SetEulerAngles({0, 90, 0});
    map->SetPlayer(&shark->transform());
    Vector2 ahead =
        map->MapPoint(shark->transform().position() + shark->transform().forward() * 25.f);
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4);
    map->rotateWithPlayer = false;
    Vector2 north = map->MapPoint({10, 5, 60});
    EXPECT_NEAR(north.x, 0, 1e-4);
    EXPECT_NEAR(north.y, 1, 1e-4);
}

}  // namespace
