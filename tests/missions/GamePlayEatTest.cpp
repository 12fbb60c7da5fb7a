/*
 * Checks how the shark's mouth takes a fish and how a wandering object rests, swims and turns. The
 * tests build a small scene, hand a collider straight to the trigger or collision handler, then
 * step the engine and look at state, parent, glow and whether the object still exists. The
 * wanderer tests reuse the fish of the eat tests, but shorten its rest and tilt it. A mission is
 * loaded and started before a bite, since the mission decides whether the bite counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "MissionFixture.h"
#include "core/Core.h"
#include "missions/GamePlay.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "player/CharacterMotorC.h"
#include "player/GlobalConditionC.h"
#include "world/MyPatrollingAIScript.h"

using namespace tf;

namespace {

// A gameplay scene with one wandering fish the shark's mouth can touch.
class GamePlayEatTest : public MissionTest {
protected:
    // A fish with its glow, motor and controller, resting where it is.
    MyPatrollingAIScript& Fish(const char* name = "Fish") {
        auto* go = GameObject::Create(name);
        go->SetTag("Fish");
        go->transform().SetPosition({40, 0, 0});
        go->AddComponent<CharacterController>();
        go->AddComponent<CharacterMotorC>();
        auto* wanderer = go->AddComponent<MyPatrollingAIScript>();
        wanderer->GlowEffect = GameObject::Create("Glow", &go->transform());
        // Longer than these tests run, so the fish stays at rest unless a test shortens this.
        wanderer->idleDuration = 100;
        return *wanderer;
    }
    // Adds the food point and the blood that Build leaves out. Call it after Build; the true in
    // the search lets it find GamePlay while the shark is still asleep.
    GamePlay& Mouth() {
        GamePlay& gp = *shark->GetComponentInChildren<GamePlay>(true);
        gp.FoodInMouth = &GameObject::Create("Food", &gp.transform())->transform();
        auto* blood = GameObject::Create("Blood", &gp.transform());
        blood->SetActive(false);
        gp.BloodEffect = &blood->transform();
        return gp;
    }
};

TEST_F(GamePlayEatTest, FishIsEatenOnlyInAMissionThatWantsEats) {
    struct Case {
        const char* name;
        int eats;
        bool freeMode;  // entered before any level was chosen
        bool eaten;
    };
    const Case cases[] = {
        {"eat target", 2, false, true},
        {"no eat target", 0, false, false},
        {"free mode without a mission", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        // Left asleep because TestingMode and the free mode preference have to be set before the
        // controller wakes.
        Build({{.eats = c.eats}}, 0, false);
        if (c.freeMode) {
            quest->TestingMode = false;
            PlayerPrefs::SetInt(PrefKeys::FreeMode, 1);
        }
        Wake();
        GamePlay& gp = Mouth();
        MyPatrollingAIScript& fish = Fish();
        LoadAndStart();
        ASSERT_EQ(quest->isFreeModeActive, c.freeMode);
        // Watched through a Ref because an eaten fish is destroyed during Run, after which the
        // fish reference must not be used.
        Ref<GameObject> fishObject = &fish.gameObject();
        gp.OnTriggerEnter(*fish.GetComponent<CharacterController>());
        EXPECT_EQ(!fish.enabled(), c.eaten);
        EXPECT_EQ(fish.transform().parent() == gp.FoodInMouth.Get(), c.eaten);
        Run(5);
        EXPECT_EQ(quest->eatCount, c.eaten ? 1 : 0);
        EXPECT_EQ(!fishObject, c.eaten);
        // The preferences belong to the fixture and outlive the case's engine, so the key would
        // carry over into a next case.
        PlayerPrefs::DeleteKey(PrefKeys::FreeMode);
    }
}

TEST_F(GamePlayEatTest, EatenFishStopsInTheMouthAndGoesAfterItsTime) {
    Build({{.eats = 2}});
    GamePlay& gp = Mouth();
    MyPatrollingAIScript& fish = Fish();
    LoadAndStart();
    ASSERT_TRUE(fish.GlowEffect->activeSelf()) << "the mission wants it eaten";
    Ref<GameObject> fishObject = &fish.gameObject();
    gp.OnTriggerEnter(*fish.GetComponent<CharacterController>());
    EXPECT_FALSE(fish.GlowEffect->activeSelf());
    EXPECT_FALSE(fish.GetComponent<CharacterMotorC>()->enabled());
    EXPECT_FALSE(fish.GetComponent<CharacterController>()->enabled());
    EXPECT_EQ(fish.transform().localScale(), Vector3(0.1f));
    EXPECT_NEAR(glm::distance(fish.transform().position(), gp.FoodInMouth->position()), 0, 1e-4f);
    // 4.4 s is 264 frames and the next 0.2 s adds 12, so the fish must go between 4.4 and 4.6 s
    // after the bite.
    Run(4.4f);
    EXPECT_TRUE(fishObject);
    Run(0.2f);
    EXPECT_FALSE(fishObject);
}

// The wanderer's own behaviour: legs and rests, turns and its glow.
class WandererTest : public GamePlayEatTest {
protected:
    MyPatrollingAIScript& Wanderer(const char* name, const char* tag = "Fish") {
        MyPatrollingAIScript& w = Fish(name);
        w.gameObject().SetTag(tag);
        w.idleDuration = 2;
        // The pitch of 10 degrees is a mark: it tells a turn that keeps the pitch from one that
        // picks a new one.
        w.transform().SetEulerAngles({10, 0, 0});
        return w;
    }
    // A solid contact with an object of that name and layer.
    static void Bump(MyPatrollingAIScript& w, const char* name, int layer = 0) {
        auto* other = GameObject::Create(name);
        other->layer = layer;
        Collision hit;
        hit.collider = other->AddComponent<BoxCollider>();
        w.OnCollisionEnter(hit);
        Destroy(other);
    }
    // Gives the pitch as a signed angle, so that 325 becomes -35 and can be compared with a range
    // around zero.
    static float Pitch(const MyPatrollingAIScript& w) {
        const float pitch = w.transform().eulerAngles().x;
        return pitch > 180 ? pitch - 360 : pitch;
    }
};

TEST_F(WandererTest, RestsThenSwimsALegOnANewHeading) {
    Build({{}});
    MyPatrollingAIScript& w = Wanderer("Fish");
    Run(1.9f);
    EXPECT_EQ(w.state, 0);
    const Vector3 start = w.transform().position();
    EXPECT_EQ(start, Vector3(40, 0, 0));
    Run(0.2f);
    EXPECT_EQ(w.state, 1);
    // The leg begins about 2 s in; at 4.8 s it must still run and at 5.2 s be over.
    Run(2.7f);
    EXPECT_EQ(w.state, 1);
    // About 3 s at 4 units per second along the new heading.
    Run(0.4f);
    EXPECT_EQ(w.state, 0);
    EXPECT_NEAR(glm::distance(w.transform().position(), start), 12, 0.5f);
    const Vector3 rested = w.transform().position();
    // The rest began at about 5 s, so at 6.7 s it is still within its 2 s.
    Run(1.5f);
    EXPECT_EQ(w.transform().position(), rested);
}

TEST_F(WandererTest, BoatsAndSwimmersKeepTheirPitchOthersTilt) {
    Build({{}});
    struct Case {
        const char* name;
        const char* tag;
        bool level;
    };
    const Case cases[] = {
        {"Swimmer_2", "Untagged", true}, {"Boat", "Vehicle", true}, {"Fish", "Fish", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyPatrollingAIScript& w = Wanderer(c.name, c.tag);
        w.freeze = true;
        Run(0.1f);
        bool tilted = false;
        // One bump may happen to leave the pitch close to 10, so forty are made and one clear
        // change is enough.
        for (int i = 0; i < 40; ++i) {
            Bump(w, "Rock");
            const float signedPitch = Pitch(w);
            if (c.level) {
                EXPECT_NEAR(signedPitch, 10, 0.01f);
            } else {
                EXPECT_GE(signedPitch, -35.01f);
                EXPECT_LE(signedPitch, 34.01f);
                tilted |= std::abs(signedPitch - 10) > 0.5f;
            }
        }
        EXPECT_EQ(tilted, !c.level);
    }
}

TEST_F(WandererTest, SeaFloorOnTheDefaultLayerDoesNotTurnIt) {
    Build({{}});
    struct Case {
        const char* name;
        int layer;
        bool turns;
    };
    // Only name and layer together are ignored: the terrain on layer 4 and a rock on layer 0 both
    // turn it.
    const Case cases[] = {{"Terrain_Main", 0, false}, {"Terrain_Main", 4, true}, {"Rock", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on layer " + std::to_string(c.layer));
        MyPatrollingAIScript& w = Wanderer("Fish");
        w.freeze = true;
        Run(0.1f);
        // Unfrozen before the bump, because this test judges the turn by the state: 1 after a
        // turn, 0 while still at rest.
        w.freeze = false;
        Bump(w, c.name, c.layer);
        EXPECT_EQ(w.state, c.turns ? 1 : 0);
        Destroy(&w.gameObject());
        Run(0.1f);
    }
}

TEST_F(WandererTest, GlowShowsOnlyWhenTheMissionWantsEats) {
    struct Case {
        const char* name;
        bool controller;
        int eats;
        bool glow;
    };
    const Case cases[] = {
        {"eat target 3", true, 3, true},
        {"eat target 0", true, 0, false},
        {"no mission controller", false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        if (c.controller) {
            Build({{.eats = c.eats}});
        }
        MyPatrollingAIScript& w = Wanderer("Fish");
        // Starts opposite to the expected glow, so a wanderer that never touches it fails the
        // case.
        w.GlowEffect->SetActive(!c.glow);
        Run(0.1f);
        EXPECT_EQ(w.GlowEffect->activeSelf(), c.glow);
    }
}

}  // namespace
