/*
 * Exercises the small components that move an attack object or hand it its damage: free flight,
 * riding with a shooter, copying from a master, and an area that hurts. Fields are set first and a
 * frame lets the moving and copying components read them; contacts are then made by calling
 * OnTriggerEnter directly. Whether an object has ended is checked through a Ref after a further
 * frame.
 */
#include <gtest/gtest.h>

#include "StatusFixture.h"
#include "core/Core.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "player/BulletChildGetDamageC.h"
#include "player/BulletSetParentC.h"
#include "player/BulletShotC.h"
#include "player/BulletStatusC.h"
#include "player/DamageAreaC.h"

using namespace tf;

namespace {

using HitMoversTest = test::StatusFixture;

TEST_F(HitMoversTest, ShotFliesAlongItsTurnedDirectionUntilItsLifetimeEnds) {
    GameObject* go = GameObject::Create("Shot");
    go->transform().SetRotation(Quat::Euler(0, 90, 0));  // forward is +x
    auto* body = go->AddComponent<Rigidbody>();
    auto* shot = go->AddComponent<BulletShotC>();
    shot->Speed = 10;
    shot->duration = 0.5f;
    Ref<GameObject> alive = go;
    Run(0.3f);
    // Set by the shot, not by the test: a kinematic body ignores forces, so the script alone moves
    // it.
    EXPECT_TRUE(body->isKinematic);
    // Start runs in the first frame; the moves of all six frames count.
    EXPECT_NEAR(go->transform().position().x, 10 * 0.3f, 0.05f);
    EXPECT_NEAR(go->transform().position().z, 0, 1e-3f);
    // 0.3 + 0.25 s passes the 0.5 s lifetime.
    Run(0.25f);
    EXPECT_FALSE(alive);
}

TEST_F(HitMoversTest, ShotEndsOnACreatureWithItsImpactEffectThere) {
    GameObject* spark = engine.CreateTemplate("Spark");
    GameObject* go = GameObject::Create("Shot");
    go->AddComponent<BulletStatusC>()->hitEffect = spark;
    auto* shot = go->AddComponent<BulletShotC>();
    engine.Frame(0.02f);
    EXPECT_EQ(shot->hitEffect, spark);

    // The rock has a StatusC as well, so it is the tag and not the component that lets the shot
    // carry on.
    StatusC* rock = MakeStatus("Rock", "Untagged");
    StatusC* diver = MakeStatus("Diver", "Enemy");
    diver->transform().SetPosition({4, 0, 0});
    Ref<GameObject> alive = go;
    shot->OnTriggerEnter(*rock->gameObject().AddComponent<BoxCollider>());
    engine.Frame(0.02f);
    EXPECT_TRUE(alive);
    shot->OnTriggerEnter(*diver->gameObject().AddComponent<BoxCollider>());
    engine.Frame(0.02f);
    EXPECT_FALSE(alive);
    GameObject* effect = GameObject::Find("Spark(Clone)");
    ASSERT_NE(effect, nullptr);
    // 4 is the diver's x. The shot starts at x 0 and is never turned sideways, so the effect has
    // to take its place from the creature.
    EXPECT_NEAR(effect->transform().position().x, 4, 1e-4f);
}

TEST_F(HitMoversTest, BlastRidesWithItsShooterAtTheShootersDepth) {
    StatusC* shark = MakeStatus("Shark", "Player");
    shark->transform().SetPosition({0, 0, 7});
    GameObject* go = GameObject::Create("Blast");
    go->transform().SetPosition({1, 2, 3});
    auto* status = go->AddComponent<BulletStatusC>();
    status->shooter = &shark->gameObject();
    auto* blast = go->AddComponent<BulletSetParentC>();
    blast->setRotation = true;
    blast->rotationSetTo = {0, 180, 0};
    engine.Frame(0.02f);
    EXPECT_EQ(go->transform().parent(), &shark->transform());
    // Only z is taken from the shooter: (1, 2, 3) with a shooter at z 7 gives (1, 2, 7).
    EXPECT_NEAR(glm::distance(go->transform().position(), Vector3(1, 2, 7)), 0, 1e-4f);
    EXPECT_LT(Quat::Angle(go->transform().rotation(), Quat::Euler(0, 180, 0)), 0.1f);

    // Walls stop it unless it penetrates.
    GameObject* wall = GameObject::Create("Wall");
    wall->SetTag("Wall");
    auto* wallCollider = wall->AddComponent<BoxCollider>();
    Ref<GameObject> alive = go;
    blast->penetrate = true;
    blast->OnTriggerEnter(*wallCollider);
    engine.Frame(0.02f);
    EXPECT_TRUE(alive);
    // The flag is read at each contact, so the same object can pass the wall once and end on it
    // the next time.
    blast->penetrate = false;
    blast->OnTriggerEnter(*wallCollider);
    engine.Frame(0.02f);
    EXPECT_FALSE(alive);
}

TEST_F(HitMoversTest, ChildTakesItsMastersDamageAndSide) {
    auto* master = GameObject::Create("Blast")->AddComponent<BulletStatusC>();
    master->totalDamage = 77;
    master->shooterTag = "Enemy";
    GameObject* child = GameObject::Create("Splash");
    auto* own = child->AddComponent<BulletStatusC>();
    child->AddComponent<BulletChildGetDamageC>()->master = &master->gameObject();
    // Both values are copied when the child's first frame runs, so the master has to be filled in
    // before it.
    engine.Frame(0.02f);
    EXPECT_EQ(own->totalDamage, 77);
    EXPECT_EQ(own->shooterTag, "Enemy");
}

TEST_F(HitMoversTest, DamageAreaHurtsOnlyThePlayer) {
    auto* area = GameObject::Create("Spikes")->AddComponent<DamageAreaC>();
    StatusC* shark = MakeStatus("Shark", "Player", 100);
    StatusC* fish = MakeStatus("Fish", "Fish", 100);
    area->OnTriggerEnter(*shark->gameObject().AddComponent<BoxCollider>());
    area->OnTriggerEnter(*fish->gameObject().AddComponent<BoxCollider>());
    // 50 is the area's own default, and no frame runs before this check: the damage lands inside
    // the call.
    EXPECT_EQ(shark->health, 50);
    EXPECT_EQ(fish->health, 100);
}

}  // namespace
