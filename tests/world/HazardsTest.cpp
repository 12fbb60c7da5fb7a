/*
 * Calls OnTriggerEnter on burnObjects and CollideAndKill directly, so the tests do not depend on
 * physics to report a contact. Results are read from what the contact leaves behind: fire clones
 * in the scene, trigger flags, the mission's checkpoint count, the log and the number of deaths.
 * StatusC announces a death by sending a named message, and DeathWitness counts those messages, so
 * a creature that died twice would show up too.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "core/Log.h"
#include "physics/BoxCollider.h"
#include "physics/SphereCollider.h"
#include "player/StatusC.h"
#include "world/CollideAndKill.h"
#include "world/burnObjects.h"

using namespace tf;

namespace {

using Hazards = test::WorldTest;

// Counts the deaths of the creature it is on (the status rules' last word).
class DeathWitness : public Behaviour {
public:
    TF_COMPONENT(DeathWitness, Behaviour)
    int deaths = 0;
    void Died() { ++deaths; }
};
void DeathWitness::Reflect(TypeBuilder<DeathWitness>& t) {
    // This name must match the text that MakeVictim puts in sendMsgWhenDead; otherwise the message
    // finds no receiver and deaths stays at 0.
    t.Message("Died", &DeathWitness::Died);
}
TF_REGISTER(DeathWitness)

// A diver with a controller and a status that says when it dies.
struct Victim {
    GameObject* go;
    CharacterController* body;
    DeathWitness* witness;
};
Victim MakeVictim(const char* tag) {
    GameObject* go = GameObject::Create("Diver");
    go->SetTag(tag);
    // The controller also serves as the collider that the tests pass to OnTriggerEnter.
    auto* body = go->AddComponent<CharacterController>();
    auto* status = go->AddComponent<StatusC>();
    status->health = status->maxHealth = 50;
    status->sendMsgWhenDead = "Died";
    return {go, body, go->AddComponent<DeathWitness>()};
}

TEST_F(Hazards, FireCatchesOnceOnEachFlammableThingAndMakesItSolid) {
    Engine engine;
    GameObject& flame = *engine.CreateTemplate("Flame");
    // A turned template shows that the fire keeps the template's rotation while it takes its
    // position from the burning thing.
    flame.transform().SetRotation(Quat::Euler(0, 90, 0));
    auto* source = GameObject::Create("Brazier")->AddComponent<burnObjects>();
    source->firePrefab = &flame;
    auto thing = [](const char* name, const char* tag, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        return box;
    };
    BoxCollider* hut = thing("Hut", "CanBurn", {3, 1, 2});
    BoxCollider* rock = thing("Rock", "Untagged", {0, 0, 0});
    // The hut is touched twice but may catch fire only once. The rock lacks the CanBurn tag, so it
    // must stay a trigger and add no fire.
    source->OnTriggerEnter(*hut);
    source->OnTriggerEnter(*hut);
    source->OnTriggerEnter(*rock);
    EXPECT_FALSE(hut->isTrigger);
    EXPECT_TRUE(rock->isTrigger);
    int fires = 0;
    // Only root objects are searched, so the fire has to stand in the scene by itself and not as a
    // child of the hut.
    for (GameObject* go : engine.ActiveScene().GetRootGameObjects()) {
        if (go->name == "Flame(Clone)") {
            ++fires;
            EXPECT_EQ(go->transform().position(), Vector3(3, 1, 2));
            EXPECT_NEAR(glm::dot(go->transform().rotation(), flame.transform().rotation()), 1,
                        1e-4f);
        }
    }
    EXPECT_EQ(fires, 1);
}

TEST_F(Hazards, AHazardKillsItsTargetOrCountsACheckpointWhereTheMissionSays) {
    struct Case {
        const char* name;
        int mission;
        const char* victimTag;
        bool destroyMe;
        bool doKill;
        bool effect;
        float killedAfter;  // seconds; < 0: spared
        int checkpoints;
    };
    // With DestroyMe set, missions 30 and 18 count a checkpoint and spare the victim, while
    // mission 5 kills at once. With DoKill alone the victim dies even in mission 30: after 2
    // seconds if there is a HitEffect to show, at once if there is none. A victim with another tag
    // changes nothing, whatever the flags.
    const Case cases[] = {
        {"one-shot, mission 30", 30, "Enemy", true, false, true, -1, 1},
        {"one-shot, mission 18", 18, "Enemy", true, false, false, -1, 1},
        {"one-shot, other mission", 5, "Enemy", true, false, true, 0, 0},
        {"repeating with effect", 5, "Enemy", false, true, true, 2, 0},
        {"repeating without effect", 30, "Enemy", false, true, false, 0, 0},
        {"not its target", 5, "Fish", true, true, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        LogCapture log;
        QuestManager& q = Missions(c.mission);
        GameObject* mine = GameObject::Create("Mine");
        mine->transform().SetPosition({0, 0, 2});
        auto* trigger = mine->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        auto* hazard = mine->AddComponent<CollideAndKill>();
        hazard->TargetTag = "Enemy";
        hazard->DestroyMe = c.destroyMe;
        hazard->DoKill = c.doKill;
        GameObject* boom = nullptr;
        if (c.effect) {
            boom = GameObject::Create("Boom", &mine->transform());
            boom->SetActive(false);
            hazard->HitEffect = boom;
        }
        Victim victim = MakeVictim(c.victimTag);
        Run(0.05f);

        hazard->OnTriggerEnter(*victim.body);
        const bool hit = std::string(c.victimTag) == "Enemy";
        if (boom) {
            EXPECT_EQ(boom->activeSelf(), hit);
        }
        // A one-shot hazard turns its trigger off at the hit itself, because it stays in the scene
        // for a while before it is destroyed.
        EXPECT_EQ(trigger->enabled(), !(hit && c.destroyMe));
        EXPECT_EQ(q.checkPoints, c.checkpoints);
        if (c.killedAfter > 0) {
            // For a delay of 2 this stops at 1.9 seconds with the victim alive, and the next run
            // goes on to 2.05, just past the kill.
            Run(c.killedAfter - 0.1f);
            EXPECT_EQ(victim.witness->deaths, 0);
            Run(0.15f);
            EXPECT_FALSE(boom && boom->activeSelf()) << "the effect shows for its time";
        }
        EXPECT_EQ(victim.witness->deaths, c.killedAfter >= 0 ? 1 : 0);
        EXPECT_EQ(log.Contains("Knocked"), c.killedAfter >= 0 && !c.destroyMe);
        if (c.killedAfter >= 0) {
            // The victim starts at z 0 and the mine sits at z 2, so a positive z means that it was
            // drawn towards the mine.
            EXPECT_GT(victim.go->transform().position().z, 0) << "pulled one step in";
        }
        // A Ref tests false once its object is destroyed, which a raw pointer cannot show. The
        // hazard has about a second to disappear.
        Ref<GameObject> self = mine;
        Run(1.05f);
        EXPECT_EQ(static_cast<bool>(self), !(hit && c.destroyMe));
    }
}

TEST_F(Hazards, AVictimAtTheHazardsCentreIsKilledWhereItIs) {
    Engine engine;
    Missions(0);
    GameObject* mine = GameObject::Create("Mine");
    auto* hazard = mine->AddComponent<CollideAndKill>();
    hazard->TargetTag = "Enemy";
    hazard->DoKill = true;
    Victim diver = MakeVictim("Enemy");
    Run(0.05f);
    // Both objects are at the origin, so the direction of the pull has no length. Normalising it
    // would give NaN coordinates, which would fail the comparison with 0 below.
    hazard->OnTriggerEnter(*diver.body);
    EXPECT_EQ(diver.witness->deaths, 1);
    // No pull towards the centre; only the dead body's own sinking moves it.
    const Vector3 at = diver.go->transform().position();
    EXPECT_EQ(Vector2(at.x, at.z), Vector2(0, 0));
    EXPECT_LE(at.y, 0);
}

}  // namespace
