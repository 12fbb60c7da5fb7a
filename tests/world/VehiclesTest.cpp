/*
 * Takes vehicles and buildings through their routes, their wrecking and their removal, checking
 * just before and just after each delay runs out. CheckHealth is the common entry point: depending
 * on the object and the mission it starts a sinking, a collapse with follow-up actions, or the
 * release of a captive. Objects whose components act on waking are assembled while inactive and
 * switched on last. A Ref is kept on anything expected to vanish, since it turns false once its
 * object is destroyed.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "player/FollowPlayer.h"
#include "world/DestroyObjectC.h"
#include "world/OnBoxDestroy.h"
#include "world/VehicleHealth.h"
#include "world/VehicleMovement.h"

using namespace tf;

namespace {

using Vehicles = test::WorldTest;

// Returns the cosine of the angle between the object's forward and the level direction to the
// target, so 1 means it faces the target exactly. Height differences are dropped from the
// direction.
float HeadingTo(const Transform& t, Vector3 target) {
    Vector3 to = target - t.position();
    to.y = 0;
    return glm::dot(Vec3::Normalized(t.forward()), Vec3::Normalized(to));
}

TEST_F(Vehicles, ARouteFacesItsNextWaypointAndLoopsOrEnds) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        Engine engine;
        const Vector3 points[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
        std::vector<Ref<Transform>> route;
        for (Vector3 p : points) {
            GameObject* wp = GameObject::Create("WP");
            wp->transform().SetPosition(p);
            route.emplace_back(&wp->transform());
        }
        GameObject* boat = GameObject::Create("Launch");
        // Far from the route on purpose. From here the second waypoint is about 17 units away,
        // over 4 s at speed 4, yet the test expects arrival after about 1 s, so the boat must be
        // placed on the first waypoint.
        boat->transform().SetPosition({-10, 0, -10});
        auto* move = boat->AddComponent<VehicleMovement>();
        move->wayPoints = route;
        move->loop = loop;
        move->speed = 4;
        Run(0.02f);
        EXPECT_TRUE(move->begin);
        EXPECT_EQ(move->step, 1);
        EXPECT_NEAR(HeadingTo(boat->transform(), points[1]), 1, 1e-3f);
        // Each of the first two legs is 4 units long and takes 1 s at speed 4, so 1.1 s ends one
        // leg and leaves the boat early in the next.
        Run(1.1f);
        EXPECT_EQ(move->step, 2) << "arrived at the first leg's end";
        EXPECT_NEAR(HeadingTo(boat->transform(), points[2]), 1, 1e-3f);
        Run(1.1f);
        EXPECT_EQ(move->begin, loop);
        if (loop) {
            EXPECT_EQ(move->step, 0);
            EXPECT_NEAR(HeadingTo(boat->transform(), points[0]), 1, 1e-3f);
            // The way back is the diagonal of a 4 by 4 square, about 5.7 units or 1.4 s.
            Run(1.5f);
            EXPECT_EQ(move->step, 1) << "round again";
            EXPECT_TRUE(move->begin);
        } else {
            // The step ends one past the last index, and begin goes false to hold the boat there.
            EXPECT_EQ(move->step, 3);
            const Vector3 stop = boat->transform().position();
            EXPECT_LT(Vec3::Distance(stop, points[2]), VehicleMovement::kArrival);
            Run(1);
            EXPECT_EQ(boat->transform().position(), stop) << "stays at the last";
        }
        EXPECT_FALSE(move->temp);
    }
}

TEST_F(Vehicles, AWreckStopsTheRouteShowsItsEffectSinksAndGoes) {
    Engine engine;
    Missions(0);
    GameObject* boat = GameObject::Create("Skiff");
    boat->SetActive(false);  // set up before it wakes, as a scene loads it
    boat->SetTag("Vehicle");
    boat->AddComponent<BoxCollider>();
    auto* body = boat->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* health = boat->AddComponent<VehicleHealth>();
    auto* move = boat->AddComponent<VehicleMovement>();
    auto* end = boat->AddComponent<DestroyObjectC>();
    // Disabled so that its countdown waits; the wrecked vehicle enables it, which the test then
    // checks.
    end->SetEnabled(false);
    GameObject* fire = GameObject::Create("Fire", &boat->transform());
    fire->SetActive(false);
    end->DestroyEffect = fire;
    boat->SetActive(true);
    Run(0.1f);

    health->LoseHealth(5);
    health->CheckHealth();
    EXPECT_TRUE(end->enabled());
    EXPECT_FALSE(move->enabled());
    EXPECT_TRUE(fire->activeSelf());
    // Counted from the wreck, the body is still kinematic at 2.45 s and falling by 2.55 s. It is
    // still there at 5.45 s and gone by 5.65 s, about 3 s after it began to sink.
    Run(2.45f);
    EXPECT_TRUE(body->isKinematic);
    Run(0.1f);
    EXPECT_FALSE(body->isKinematic) << "it sinks";
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(boat->GetComponent<BoxCollider>()->enabled());
    Ref<GameObject> wreck = boat;
    Run(2.9f);
    EXPECT_TRUE(wreck);
    Run(0.2f);
    EXPECT_FALSE(wreck);
}

TEST_F(Vehicles, SelfDestructionWithoutAnEffectTakesItsDuration) {
    for (float duration : {0.f, 1.f}) {
        SCOPED_TRACE(duration);
        Engine engine;
        GameObject* go = GameObject::Create("Flare");
        go->SetActive(false);
        // Set while the object is inactive, so the duration is in place when the component wakes.
        go->AddComponent<DestroyObjectC>()->duration = duration;
        go->SetActive(true);
        Ref<GameObject> self = go;
        Run(duration * 0.9f);
        // With a duration of 0 the object may already be gone, so only the longer case is held to
        // still exist here.
        EXPECT_TRUE(duration == 0 || self);
        Run(duration * 0.2f + 0.02f);
        EXPECT_FALSE(self);
    }
}

TEST_F(Vehicles, ACollapsedCaptiveBuildingRunsItsClearingActionsASecondLater) {
    Engine engine;
    Missions(22);
    GameObject* building = GameObject::Create("Jail");
    building->SetTag("Building");
    auto* health = building->AddComponent<VehicleHealth>();
    health->PointingTarget = GameObject::Create("Marker", &building->transform());
    int cleared = 0;
    building->AddComponent<OnBoxDestroy>()->OnDestroy.AddListener([&] { ++cleared; });
    GameObject* dust = GameObject::Create("Dust", &building->transform());
    dust->SetActive(false);
    health->CollapseEffect = dust;
    Run(0.1f);
    // No damage is dealt first; the check alone collapses this building.
    health->CheckHealth();
    EXPECT_TRUE(dust->activeSelf()) << "the collapse raises its dust";
    Run(0.95f);
    EXPECT_EQ(cleared, 0);
    Run(0.1f);
    EXPECT_EQ(cleared, 1);
    // A second check after the collapse must not queue the actions again, and 1.2 s is long enough
    // for a repeat to show.
    health->CheckHealth();
    Run(1.2f);
    EXPECT_EQ(cleared, 1) << "wrecked once";
}

TEST_F(Vehicles, TheMarkedHutOfMissionOneFreesTheCaptiveOfTheLevelBeingPlayed) {
    for (bool markerShown : {true, false}) {
        SCOPED_TRACE(markerShown);
        Engine engine;
        QuestManager& quest = Missions(1);
        // The mission's level object waits hidden; the player meets its copy.
        GameObject* level = GameObject::Create("Mission01");
        level->SetActive(false);
        // The order of creation matters: the captive is child 0 and the hut child 1, and the
        // copy's children are fetched by those indices below.
        GameObject* captive = GameObject::Create("Captive", &level->transform());
        captive->AddComponent<CharacterController>()->SetEnabled(false);
        captive->AddComponent<FollowPlayer>()->SetEnabled(false);
        GameObject* hut = GameObject::Create("Hut", &level->transform());
        hut->SetTag("Building");
        auto* health = hut->AddComponent<VehicleHealth>();
        health->PointingTarget = GameObject::Create("Marker", &hut->transform());
        // The mission keeps the hidden original while currentLevel points at the copy. A release
        // that went through Level would free the wrong captive, which the last check detects.
        quest.Quest[1].Level = level;
        GameObject* played = Instantiate(*level, nullptr, false);
        played->SetActive(true);
        quest.currentLevel = played;
        GameObject& playedCaptive = played->transform().GetChild(0)->gameObject();
        GameObject& playedHut = played->transform().GetChild(1)->gameObject();
        // The marker decides the outcome: while it is hidden, wrecking the hut neither counts for
        // the mission nor enables the captive's components.
        Show(playedHut.GetComponent<VehicleHealth>()->PointingTarget, markerShown);
        Run(0.1f);

        playedHut.GetComponent<VehicleHealth>()->CheckHealth();
        EXPECT_EQ(quest.objectDestroyed, markerShown ? 1 : 0);
        EXPECT_EQ(playedCaptive.GetComponent<FollowPlayer>()->enabled(), markerShown);
        EXPECT_EQ(playedCaptive.GetComponent<CharacterController>()->enabled(), markerShown);
        EXPECT_FALSE(captive->GetComponent<FollowPlayer>()->enabled())
            << "the hidden level object keeps its captive";
    }
}

}  // namespace
