/*
 * Drives the contact rules of BulletStatusC and the life of damage popups. Attack builds a trigger
 * object fired by the fixture's shark, and calling OnTriggerEnter makes the contact. The tag of
 * the struck object and the attack's shooterTag, type and effects decide between pushing,
 * breaking, scoring, draining and hurting. Step then lets physics and destruction catch up, and
 * the tables destroy their objects after each row so that the next starts without them. The last
 * tests leave attacks aside and follow DamagePopupC on screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StatusFixture.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Core.h"
#include "game_flow/MySoundManager.h"
#include "kits/CameraShake.h"
#include "missions/QuestManager.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "player/BulletStatusC.h"
#include "player/DamagePopupC.h"

using namespace tf;

namespace {

// A shark facing +z with a status, and attack objects it "fired"; frames of
// one physics step.
class HitRulesTest : public test::StatusFixture {
protected:
    StatusC* shark = nullptr;
    GameObject* popup = nullptr;  // templates
    GameObject* spark = nullptr;

    void SetUp() override {
        StatusFixture::SetUp();
        shark = MakeStatus("Shark", "Player", 100);
        // Half of the maximum, so that healing has room to show.
        shark->health = 50;
        popup = engine.CreateTemplate("Popup");
        popup->AddComponent<DamagePopupC>();
        spark = engine.CreateTemplate("Spark");
    }

    BulletStatusC* Attack(std::string tag = "Player", AtkType type = AtkType::Physic,
                          int total = 25) {
        GameObject* go = GameObject::Create("Bite");
        go->transform().SetPosition({0, 0, 1});
        go->AddComponent<BoxCollider>()->isTrigger = true;
        auto* b = go->AddComponent<BulletStatusC>();
        b->AttackType = type;
        b->shooterTag = std::move(tag);
        // The shooter is the shark whatever tag is passed; tests choose the side of an attack
        // through shooterTag.
        b->shooter = &shark->gameObject();
        b->totalDamage = total;
        b->Popup = &popup->transform();
        return b;
    }
    // The default of 1000 health outlasts the 25 or 30 damage of these attacks, so health can
    // still be compared after a hit.
    StatusC* Creature(const char* name, Vector3 at, int health = 1000) {
        StatusC* s = MakeStatus(name, "Enemy", health);
        s->gameObject().transform().SetPosition(at);
        s->gameObject().AddComponent<BoxCollider>();
        return s;
    }
    static Collider& Col(Component* c) { return *c->gameObject().GetComponent<Collider>(); }
    void Step() { engine.Frame(0.02f); }
    // A mission controller whose main camera is the object tagged so.
    QuestManager* Quest() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        // The camera already exists at this point, so the controller can find it by the end of the
        // step.
        auto* quest = GameObject::Create("QuestManager")->AddComponent<QuestManager>();
        Step();
        return quest;
    }
};

TEST_F(HitRulesTest, SharkAttackOnABoatPushesOnlyWithAnImpactEffectAndAlwaysEnds) {
    struct Case {
        const char* name;
        bool withEffect;
        AtkType type;
        float speed;  // force x one 0.02 s step on a 1 kg body
        bool effectSpawned;
    };
    // Force times step gives the speed of a 1 kg body: 500 * 0.02 = 10 and 750 * 0.02 = 15. Having
    // an impact effect is what enables the push, yet a copy of that effect appears only for magic.
    const Case cases[] = {
        {"no impact effect", false, AtkType::Physic, 0, false},
        {"physical", true, AtkType::Physic, 500 * 0.02f, false},
        {"magic", true, AtkType::Magic, 750 * 0.02f, true},
    };
    GameObject* soundObject = GameObject::Create("SoundManager");
    auto* source = soundObject->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* sounds = soundObject->AddComponent<MySoundManager>();
    // 8000 samples at 8000 per second last one second, so the sound is still playing when the
    // voices are counted a step later.
    sounds->CarHitSound = &AudioClip::Create("car", 1, 8000, std::vector<float>(8000, 0.1f));
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the voice of the previous row, which could otherwise still be counted.
        source->Stop();
        GameObject* boat = GameObject::Create("Boat");
        boat->SetTag("Vehicle");
        boat->transform().SetPosition({0, 0, 3});
        boat->AddComponent<BoxCollider>();
        auto* body = boat->AddComponent<Rigidbody>();
        body->useGravity = false;
        Step();
        BulletStatusC* bite = Attack("Player", c.type);
        if (c.withEffect) {
            bite->hitEffect = spark;
        }
        Ref<GameObject> biteObject = &bite->gameObject();
        bite->OnTriggerEnter(*boat->GetComponent<BoxCollider>());
        // A force turns into velocity only in a physics step, so the speed has to be read after
        // this.
        Step();
        EXPECT_FALSE(biteObject);
        EXPECT_NEAR(body->velocity().z, c.speed, 0.05f);
        EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
        EXPECT_EQ(GameObject::Find("Spark(Clone)") != nullptr, c.effectSpawned);
        EXPECT_EQ(GameObject::Find("Popup(Clone)"), nullptr) << "a boat shows no damage";
        // The impact sound goes by the tag: "Vehicle" is the car sound.
        EXPECT_EQ(source->VoiceCount(), c.withEffect ? 1 : 0);
        Destroy(boat);
        if (GameObject* s = GameObject::Find("Spark(Clone)")) {
            Destroy(s);
        }
        Step();
    }
}

TEST_F(HitRulesTest, PropBreaksIntoFragmentsAndLetsOnlyTheSharkSideThrough) {
    struct Case {
        const char* shooter;
        bool broken;
    };
    // Enemy goes first because the loop does not destroy the fragments by name; after the Player
    // row some could still be found.
    for (Case c : {Case{"Enemy", false}, Case{"Player", true}}) {
        SCOPED_TRACE(c.shooter);
        GameObject* crate = GameObject::Create("Crate");
        crate->SetTag("Props");
        crate->AddComponent<BoxCollider>();
        auto* body = crate->AddComponent<Rigidbody>();
        // Kinematic until broken, so losing this flag is the sign that the prop was released.
        body->isKinematic = true;
        body->useGravity = false;
        Step();
        BulletStatusC* bite = Attack(c.shooter);
        Ref<GameObject> biteObject = &bite->gameObject();
        bite->OnTriggerEnter(*crate->GetComponent<BoxCollider>());
        Step();
        EXPECT_EQ(!body->isKinematic, c.broken);
        EXPECT_EQ(!crate->activeSelf(), c.broken) << "fragments take the prop's place";
        EXPECT_EQ(GameObject::Find("Crate Fragment") != nullptr, c.broken);
        EXPECT_EQ(!biteObject, c.broken);
        Destroy(crate);
        if (biteObject) {
            Destroy(biteObject);
        }
        Step();
    }
}

TEST_F(HitRulesTest, PropHitShakesTheMissionCamera) {
    QuestManager* quest = Quest();
    GameObject* crate = GameObject::Create("Crate");
    crate->SetTag("Props");
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->useGravity = false;
    Step();
    BulletStatusC* bite = Attack();
    Step();
    // The attack picks up the controller in the step above, and through it the camera to shake.
    ASSERT_EQ(bite->Quest, quest);
    bite->OnTriggerEnter(*crate->GetComponent<BoxCollider>());
    // The test adds no CameraShake itself, so one has to be put on the camera along the way.
    auto* shake = quest->MainCam->GetComponent<CameraShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->shaking());
}

TEST_F(HitRulesTest, MagicWithAFireEffectOnStaticGroundPaysAFewPoints) {
    QuestManager* quest = Quest();
    GameObject* fire = engine.CreateTemplate("Fire");
    GameObject* seabed = GameObject::Create("Seabed");
    // No Rigidbody and no tag: that sets static ground apart from the boats and props above.
    auto* ground = seabed->AddComponent<BoxCollider>();
    struct Case {
        AtkType type;
        const char* shooter;
        bool pays;
    };
    // Each unpaid row changes one thing from the paid one: first the attack type, then the side.
    const Case cases[] = {{AtkType::Magic, "Player", true},
                          {AtkType::Physic, "Player", false},
                          {AtkType::Magic, "Enemy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shooter) + (c.type == AtkType::Magic ? " magic" : " physic"));
        quest->currentScore = 0;
        BulletStatusC* ball = Attack(c.shooter, c.type);
        ball->BurnEffect = fire;
        Step();
        // Starts after the step, so only what the contact logs is captured.
        LogCapture cap;
        ball->OnTriggerEnter(*ground);
        if (c.pays) {
            EXPECT_GE(quest->currentScore, 2);
            EXPECT_LE(quest->currentScore, 9);
            EXPECT_TRUE(cap.Contains("1"));
            GameObject* text = GameObject::Find("Popup(Clone)");
            ASSERT_NE(text, nullptr);
            auto* popupText = text->GetComponent<DamagePopupC>();
            // The popup has to show the very roll that was added; the comparison works because the
            // score was reset to 0 for this row.
            EXPECT_EQ(popupText->damage, "+" + std::to_string(quest->currentScore));
            EXPECT_EQ(popupText->fontStyle.textColor, Color(0, 1, 0, 1));
            EXPECT_NE(GameObject::Find("Fire(Clone)"), nullptr);
        } else {
            EXPECT_EQ(quest->currentScore, 0);
        }
        Destroy(&ball->gameObject());
        for (const char* name : {"Popup(Clone)", "Fire(Clone)"}) {
            if (GameObject* go = GameObject::Find(name)) {
                Destroy(go);
            }
        }
        Step();
    }
}

TEST_F(HitRulesTest, DrainHealsTheShooterFromDealtDamageButNotFromMissedHits) {
    struct Case {
        const char* name;
        int total;
        // Runs after the creature is built and before the contact. The lambdas capture nothing,
        // which is what lets them convert to a plain function pointer.
        void (*prepare)(StatusC& creature);
        int healed;
    };
    // The drain pays whole points: 10 % of 25 is 2.5 and heals 2, while 10 % of 5 is 0.5 and heals
    // the minimum of 1. That minimum does not apply to a dodge or a guard, which heal 0. A
    // creature that is already dead still pays from the 25 that came in.
    const Case cases[] = {
        {"10 % of 25", 25, [](StatusC&) {}, 2},
        {"10 % of 5 rounds up to 1", 5, [](StatusC&) {}, 1},
        {"evaded", 25, [](StatusC& s) { s.dodge = true; }, 0},
        {"guarded", 25, [](StatusC& s) { s.hiddenStatus.autoGuard = 100; }, 0},
        {"already dead: the incoming amount", 25, [](StatusC& s) { s.dead = true; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one shark, so its health restarts at 50.
        shark->health = 50;
        StatusC* fish = Creature("Diver", {0, 0, 3});
        c.prepare(*fish);
        BulletStatusC* bite = Attack("Player", AtkType::Physic, c.total);
        bite->drainHp = 10;
        bite->OnTriggerEnter(Col(fish));
        EXPECT_EQ(shark->health, 50 + c.healed);
        Step();
        Destroy(&fish->gameObject());
        Step();
    }
}

TEST_F(HitRulesTest, PenetratingAttackHitsEachCreatureAndSurvives) {
    StatusC* first = Creature("Diver1", {0, 0, 3});
    StatusC* second = Creature("Diver2", {0, 0, 6});
    BulletStatusC* shot = Attack("Player", AtkType::Physic, 30);
    shot->penetrate = true;
    Ref<GameObject> alive = &shot->gameObject();
    shot->OnTriggerEnter(Col(first));
    Step();
    ASSERT_TRUE(alive);
    shot->OnTriggerEnter(Col(second));
    Step();
    EXPECT_TRUE(alive);
    EXPECT_EQ(first->health, 970);
    EXPECT_EQ(second->health, 970);

    // The flag is read at each contact, so an attack that has already passed two creatures can
    // still end on the third.
    shot->penetrate = false;
    StatusC* third = Creature("Diver3", {0, 0, 9});
    shot->OnTriggerEnter(Col(third));
    Step();
    EXPECT_FALSE(alive) << "a normal attack ends on its first creature";
}

TEST_F(HitRulesTest, MineRerollsWithoutAttackBonusAndTakesThePlayerOutForAMoment) {
    BulletStatusC* mine = Attack("Mine");
    mine->gameObject().SetTag("Mine");
    // Keeps the mine alive after the hit, since its fields are read below.
    mine->penetrate = true;
    // This bonus and the 5000 below must not reach the hit: the contact clears the one and
    // replaces the other with a roll from damage and damageMax.
    mine->playerAttack = 400;
    mine->totalDamage = 5000;
    mine->damage = 10;
    mine->damageMax = 20;
    shark->health = shark->maxHealth = 10000;
    auto* body = shark->gameObject().AddComponent<BoxCollider>();
    Step();
    mine->OnTriggerEnter(*body);
    EXPECT_EQ(mine->playerAttack, 0);
    // The roll is 10 to 19, as damageMax is excluded, times 85 to 114 percent. Whole-number
    // division puts the limits at 85 * 10 / 100 = 8 and 114 * 19 / 100 = 21.
    EXPECT_GE(mine->totalDamage, 85 * 10 / 100);
    EXPECT_LE(mine->totalDamage, 114 * 19 / 100);
    EXPECT_EQ(shark->health, 10000 - mine->totalDamage);
    EXPECT_FALSE(body->enabled());
    // The collider is still off 1.4 s after the hit and back on by 1.6 s, which brackets the
    // pause.
    Run(1.4f);
    EXPECT_FALSE(body->enabled());
    Run(0.2f);
    EXPECT_TRUE(body->enabled());
}

TEST_F(HitRulesTest, WhoIsHitDependsOnTheShooterSide) {
    struct Case {
        const char* shooter;
        const char* targetTag;
        bool hurt;
    };
    // Mines are not just another enemy side: an Ally is hurt by an enemy's attack but not by a
    // mine.
    const Case cases[] = {
        {"Player", "Enemy", true}, {"Player", "Player", false}, {"Enemy", "Player", true},
        {"Enemy", "Ally", true},   {"Enemy", "Enemy", false},   {"Mine", "Player", true},
        {"Mine", "Ally", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shooter) + " on " + c.targetTag);
        StatusC* target = MakeStatus("Target", c.targetTag, 1000);
        target->gameObject().AddComponent<BoxCollider>();
        BulletStatusC* hit = Attack(c.shooter);
        // Leaves the attack alive after a hit, so each row can destroy it the same way below.
        hit->penetrate = true;
        hit->OnTriggerEnter(Col(target));
        EXPECT_EQ(target->health < 1000, c.hurt);
        Destroy(&target->gameObject());
        Destroy(&hit->gameObject());
        Step();
    }
}

TEST_F(HitRulesTest, PopupsInQuickSuccessionLandApartAndFadeOut) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    std::vector<DamagePopupC*> popups;
    for (const char* text : {"11", "12", "13"}) {
        // Hides the fixture's template of the same name; these popups are built directly.
        auto* popup = GameObject::Create("Text")->AddComponent<DamagePopupC>();
        popup->damage = text;
        popup->duration = 1;
        // The same world point for all three, so the distance on screen has to come from the
        // popups keeping clear of each other.
        popup->transform().SetPosition({0, 0, 5});
        popups.push_back(popup);
    }
    engine.Frame(0.01f);
    for (size_t i = 0; i < popups.size(); ++i) {
        for (size_t j = i + 1; j < popups.size(); ++j) {
            const Vector2 a = popups[i]->targetScreenPosition, b = popups[j]->targetScreenPosition;
            // Adds the horizontal and vertical offsets, so a pair may be far apart in one
            // direction and level in the other.
            EXPECT_GT(std::abs(a.x - b.x) + std::abs(a.y - b.y), 40) << i << " and " << j;
        }
    }
    // Reads the opacity from the draw commands of the latest frame. -1 means the text was not
    // drawn, which fails the checks below. It is written -1.f because both returns must have the
    // same type for the lambda's result to be deduced.
    auto alphaOf = [&](const char* text) {
        for (const GuiCommand& cmd : engine.gui().Commands()) {
            if (cmd.text == text) {
                return cmd.style.textColor.a;
            }
        }
        return -1.f;
    };
    EXPECT_FLOAT_EQ(alphaOf("11"), 1);
    // 0.01 + 15 * 0.05 = 0.76 s of a 1 s life: inside the fading half, yet before the popup
    // removes itself.
    for (int i = 0; i < 15; ++i) {
        engine.Frame(0.05f);
    }
    const float late = alphaOf("11");
    EXPECT_GT(late, 0);
    EXPECT_LT(late, 0.7f) << "fading over the second half of its life";
}

TEST_F(HitRulesTest, PopupDrawsOnlyInFrontOfTheMainCamera) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    struct Case {
        float z;
        bool drawn;
    };
    // The camera stands at the origin looking along +z, so z -5 lies behind it. A perspective
    // projection can map such a point onto the screen as well, which is why this needs its own
    // case.
    for (Case c : {Case{5, true}, Case{-5, false}}) {
        SCOPED_TRACE(c.z);
        auto* text = GameObject::Create("Text")->AddComponent<DamagePopupC>();
        text->damage = "42";
        text->transform().SetPosition({0, 0, c.z});
        engine.Frame(0.01f);
        const auto& drawn = engine.gui().Commands();
        const bool found = std::any_of(drawn.begin(), drawn.end(),
                                       [](const GuiCommand& cmd) { return cmd.text == "42"; });
        EXPECT_EQ(found, c.drawn);
        if (c.drawn) {
            // Straight ahead lands mid-screen, lifted by the glide.
            EXPECT_NEAR(text->targetScreenPosition.x, Screen::width / 2.f - 6, 0.5f);
            EXPECT_NEAR(text->targetScreenPosition.y, Screen::height / 2.f - 50, 0.5f);
        }
        // Both rows draw "42", so the first popup must be gone before the second row searches the
        // commands.
        Destroy(&text->gameObject());
        Step();
    }
}

TEST_F(HitRulesTest, PopupRisesAndRemovesItselfAfterItsDuration) {
    auto* text = GameObject::Create("Text")->AddComponent<DamagePopupC>();
    Ref<GameObject> alive = &text->gameObject();
    Run(0.3f);  // it starts in the first frame; one 0.03 s tick in each later one
    // Each tick adds 2, and five frames follow the first: 50 + 2 * 5 = 60.
    EXPECT_EQ(text->glide, 50 + 2 * 5);
    Run(0.25f);
    // No duration is set here, so the default has to run out between 0.3 and 0.55 s.
    EXPECT_FALSE(alive);
}

}  // namespace
