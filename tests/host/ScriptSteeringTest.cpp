#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "host/BotScript.h"
#include "host/ScriptRunner.h"
#include "host/ScriptSteering.h"
#include "input/Input.h"
#include "player/StatusC.h"

using namespace tf;

namespace tf::hosttest {

// A swimmer that obeys the virtual controls the way the shark does once its
// camera rig turns it: Horizontal turns it, Vertical swims it forward, U and
// I move it up and down.
class ToySwimmer : public Behaviour {
public:
    TF_COMPONENT(ToySwimmer, Behaviour)
    float turnRate = 120;  // degrees per second at full turn
    float speed = 5;

    void Update() override {
        const float dt = Time::deltaTime;
        transform().Rotate({0, Input::GetAxis("Horizontal") * turnRate * dt, 0});
        Vector3 step = transform().forward() * (Input::GetAxis("Vertical") * speed * dt);
        step.y +=
            ((Input::GetKey(KeyCode::U) ? 1.f : 0.f) - (Input::GetKey(KeyCode::I) ? 1.f : 0.f)) *
            speed * dt;
        transform().SetPosition(transform().position() + step);
    }
};
void ToySwimmer::Reflect(TypeBuilder<ToySwimmer>& t) {
    TF_FIELD(t, turnRate);
    TF_FIELD(t, speed);
}
TF_REGISTER(ToySwimmer)

// A fish that is eaten (gone) once the swimmer comes within a unit, as a mouth touches it.
class ToyFish : public Behaviour {
public:
    TF_COMPONENT(ToyFish, Behaviour)
    void Update() override {
        GameObject* swimmer = GameObject::FindWithTag("Player");
        if (swimmer &&
            glm::length(swimmer->transform().position() - transform().position()) < 1.f) {
            Log::Info("toy fish: eaten " + gameObject().name);
            Destroy(&gameObject());
        }
    }
};
void ToyFish::Reflect(TypeBuilder<ToyFish>&) {}
TF_REGISTER(ToyFish)

// Remembers how close the swimmer came.
class ClosestApproach : public Behaviour {
public:
    TF_COMPONENT(ClosestApproach, Behaviour)
    float closest = 1e9f;
    void Update() override {
        if (GameObject* swimmer = GameObject::FindWithTag("Player")) {
            closest = std::min(
                closest, glm::length(swimmer->transform().position() - transform().position()));
        }
    }
};
void ClosestApproach::Reflect(TypeBuilder<ClosestApproach>& t) {
    TF_FIELD(t, closest);
}
TF_REGISTER(ClosestApproach)

// Counts the frames in which the attack key is held.
class AttackCounter : public Behaviour {
public:
    TF_COMPONENT(AttackCounter, Behaviour)
    int frames = 0;
    void Update() override { frames += Input::GetKey(KeyCode::A) ? 1 : 0; }
};
void AttackCounter::Reflect(TypeBuilder<AttackCounter>& t) {
    TF_FIELD(t, frames);
}
TF_REGISTER(AttackCounter)

}  // namespace tf::hosttest

namespace {

struct SteerCase {
    const char* name;
    Vector3 target;  // the swimmer is at the origin facing +z, +x to its right
    float within;
    float horizontal;
    float vertical;
    bool rise;
    bool dive;
};

TEST(SwimSteering, HoldsWhatAPlayerWouldForWhereTheTargetIs) {
    const float slight = 20.f / 35.f;
    const SteerCase cases[] = {
        {"straight ahead", {0, 0, 20}, 2, 0, 1, false, false},
        {"a little to the left",
         {-20 * std::tan(glm::radians(20.f)), 0, 20},
         2,
         -slight,
         1,
         false,
         false},
        {"off to the right", {20, 0, 0.01f}, 2, 1, 0.35f, false, false},
        {"behind, to the left", {-1, 0, -20}, 2, -1, 0.35f, false, false},
        {"ahead and above", {0, 5, 20}, 2, 0, 1, true, false},
        {"ahead and below", {0, -5, 20}, 2, 0, 1, false, true},
        {"a shade higher: no flicker", {0, 0.4f, 20}, 2, 0, 1, false, false},
        {"right above", {0, 8, 0.5f}, 2, 0, 0, true, false},
        {"in reach", {0.5f, 0.5f, 1}, 2, 0, 0, false, false},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SwimControls got = SteerToward({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, c.target, c.within);
        EXPECT_NEAR(got.horizontal, c.horizontal, 1e-3f);
        EXPECT_NEAR(got.vertical, c.vertical, 1e-3f);
        EXPECT_EQ(got.rise, c.rise);
        EXPECT_EQ(got.dive, c.dive);
    }
    // The swimmer's own frame counts, not the world's: facing +x, a target
    // at +z lies to its left.
    SwimControls turned = SteerToward({0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 20}, 2);
    EXPECT_NEAR(turned.horizontal, -1, 1e-3f);
}

class SwimToStepTest : public ::testing::Test {
protected:
    // A swimmer tagged "Player" at the origin facing +z, and a buoy.
    void Build(Vector3 buoy, bool swims) {
        GameObject* shark = GameObject::Create("Shark");
        shark->SetTag("Player");
        if (swims) {
            shark->AddComponent<hosttest::ToySwimmer>();
        }
        GameObject::Create("Buoy")->transform().SetPosition(buoy);
    }
    // Plays the steps; `eachFrame` runs before every frame (the world's own doings).
    ScriptRunner& Play(const std::string& steps, const std::function<void()>& eachFrame = {}) {
        std::string error;
        auto script = ParseBotScript(Json::parse(R"({"steps": )" + steps + "}"), "t.json", error);
        EXPECT_TRUE(script) << error;
        runner = std::make_unique<ScriptRunner>(script ? *script : BotScript{}, 0.05f, out);
        while (runner->Advance()) {
            if (eachFrame) {
                eachFrame();
            }
            engine.Frame(0.05f);
        }
        return *runner;
    }
    float DistanceToBuoy() const {
        return glm::length(engine.FindByPath("Shark")->transform().position() -
                           engine.FindByPath("Buoy")->transform().position());
    }

    Engine engine;
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(SwimToStepTest, TurnsRoundClimbsAndArrivesThenLetsGo) {
    Build({-12, 6, -15}, true);
    ScriptRunner& r = Play(R"([{"swimTo": "Buoy", "within": 1.5, "timeout": 20}])");
    EXPECT_EQ(r.passed(), 1) << out.str();
    EXPECT_LE(DistanceToBuoy(), 1.5f);
    engine.Frame(0.05f);  // the controls let go read from the next frame on
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::U));
}

TEST_F(SwimToStepTest, ATargetTakenAtTheNoseCountsAsReachedOneGoneFarAwayDoesNot) {
    // A fish is eaten (it leaves its place for the mouth) before the nose is
    // within the step's reach; a buoy that vanishes 30 units away was not taken.
    Build({0, 0, 20}, true);
    ScriptRunner& r = Play(R"([{"swimTo": "Buoy", "within": 0.5, "timeout": 20}])", [&] {
        GameObject* buoy = engine.FindByPath("Buoy");
        if (buoy && DistanceToBuoy() < 2.5f) {
            buoy->SetActive(false);
        }
    });
    EXPECT_EQ(r.passed(), 1) << out.str();

    GameObject::Create("FarBuoy")->transform().SetPosition({0, 0, 60});
    bool gone = false;
    ScriptRunner& far = Play(R"([{"swimTo": "FarBuoy", "within": 0.5, "timeout": 1}])", [&] {
        if (!gone) {
            engine.FindByPath("FarBuoy")->SetActive(false);
            gone = true;
        }
    });
    EXPECT_EQ(far.failed(), 1) << out.str();

    // Spawned copies share a name: once the one at the nose is taken, the
    // path names the next, far off, and the step is done all the same.
    GameObject* first = GameObject::Create("Fish(Clone)");
    first->transform().SetPosition(engine.FindByPath("Shark")->transform().position() +
                                   Vector3{0, 0, 6});
    GameObject::Create("Fish(Clone)")->transform().SetPosition({0, 0, -80});
    ScriptRunner& shoal =
        Play(R"js([{"swimTo": "Fish(Clone)", "within": 0.5, "timeout": 5}])js", [&] {
            const Vector3 nose = engine.FindByPath("Shark")->transform().position();
            if (first && glm::length(first->transform().position() - nose) < 2.5f) {
                first->transform().SetParent(&engine.FindByPath("Shark")->transform(), true);
                first = nullptr;
            }
        });
    EXPECT_EQ(shoal.passed(), 1) << out.str();
    EXPECT_EQ(shoal.failed(), 0) << out.str();
}

// Spawned divers share a name and the dead stay where they sank: a bite
// step fights the first one still alive, and only that one.
TEST_F(SwimToStepTest, ABiteFightsTheFirstLivingCopyOfAName) {
    Build({0, 0, -50}, true);
    GameObject* spawner = GameObject::Create("Spawner");
    std::vector<StatusC*> divers;
    for (float z : {8.f, 16.f, 24.f}) {
        GameObject* diver = GameObject::Create("Diver(Clone)", &spawner->transform());
        diver->transform().SetPosition({3, 0, z});
        auto* status = diver->AddComponent<StatusC>();
        status->SetEnabled(false);  // only its dead flag matters here
        divers.push_back(status);
    }
    divers[0]->dead = true;
    ScriptRunner& r = Play(R"js([{"bite": "Spawner/Diver(Clone)", "timeout": 10}])js", [&] {
        const Vector3 nose = engine.FindByPath("Shark")->transform().position();
        for (StatusC* d : divers) {
            if (Input::GetKey(KeyCode::A) &&
                glm::length(d->transform().position() - nose) <= 2.5f) {
                d->dead = true;
            }
        }
    });
    EXPECT_EQ(r.passed(), 1) << out.str();
    EXPECT_TRUE(divers[1]->dead);
    EXPECT_FALSE(divers[2]->dead) << "the step goes on past the one it fought";
}

TEST_F(SwimToStepTest, FailsAtItsTimeoutSayingHowFarItGot) {
    Build({0, 0, 30}, false);
    ScriptRunner& r = Play(R"([{"swimTo": "Buoy", "within": 2, "timeout": 0.5},
                                {"swimTo": "Nowhere", "within": 2, "timeout": 0.2}])");
    EXPECT_EQ(r.failed(), 2);
    EXPECT_NE(
        out.str().find("not within 2.0 after 0.5 s: 30.0 units from Buoy (started 30.0 away)"),
        std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("no object at \"Nowhere\""), std::string::npos) << out.str();
}

class HuntStepTest : public SwimToStepTest {
protected:
    GameObject* Prey(const char* name, const char* tag, Vector3 at, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetTag(tag);
        go->transform().SetPosition(at);
        return go;
    }
    GameObject* Creature(const char* name, Vector3 at) {
        GameObject* go = Prey(name, "Enemy", at);
        const TypeInfo* status = TypeRegistry::Find("StatusC");
        EXPECT_TRUE(status);
        if (status) {
            go->AddComponent(*status);
        }
        return go;
    }
    GameObject* Shark() { return engine.FindByPath("Shark"); }
};

TEST_F(HuntStepTest, EatsTheNearestPreyInRangeInTurnAndLeavesTheRestAlone) {
    Build({0, 0, 100}, true);
    Prey("Near", "Fish", {1, 0, 6})->AddComponent<hosttest::ToyFish>();
    Prey("Next", "Fish", {3, 1, 16})->AddComponent<hosttest::ToyFish>();
    Prey("Far", "Fish", {0, 0, -60})->AddComponent<hosttest::ToyFish>();
    Prey("Untagged", "Untagged", {-20, 0, -5})->AddComponent<hosttest::ToyFish>();
    // Held in the mouth: inside the swimmer, not prey.
    Prey("Held", "Fish", {0, 0, 0.1f}, &Shark()->transform());
    ScriptRunner& r = Play(R"([{"hunt": ["Enemy", "Fish"], "within": 40, "seconds": 15}])");
    EXPECT_EQ(r.Summary(), "script: 1 passed, 0 failed") << out.str();
    EXPECT_FALSE(engine.FindByPath("Near"));
    EXPECT_FALSE(engine.FindByPath("Next"));
    EXPECT_TRUE(engine.FindByPath("Far"));
    EXPECT_TRUE(engine.FindByPath("Untagged"));
    EXPECT_TRUE(engine.FindByPath("Shark/Held"));
    // With nothing left in range it roamed on; the controls are let go after the step.
    engine.Frame(0.05f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(HuntStepTest, BitesLiveCreaturesAndPassesOverWhatItCannotFinish) {
    Build({0, 0, 100}, true);
    Shark()->AddComponent<hosttest::AttackCounter>();
    Creature("Dead", {0, 0, 3});
    GameObject* alive = Creature("Alive", {0, 0, 12});
    // A bare ring it can neither eat nor bite.
    auto* ring = Prey("Ring", "Fish", {-4, 0, 4})->AddComponent<hosttest::ClosestApproach>();
    ScriptRunner& r = Play(R"([
        {"call": {"path": "Dead", "component": "StatusC", "method": "OnDamage", "args": [100000, 0]}},
        {"expect": {"path": "Dead", "component": "StatusC", "field": "dead", "eq": true}},
        {"hunt": "Enemy", "within": 40, "seconds": 4},
        {"expect": {"path": "Shark", "component": "AttackCounter", "field": "frames", "ge": 20}},
        {"hunt": ["Enemy", "Fish"], "within": 40, "seconds": 14},
        {"hunt": "Enemy", "within": 40, "seconds": 3}])");
    EXPECT_EQ(r.failed(), 0) << out.str();
    // The live creature, never killed (nothing here takes its health), was
    // left alone after a while; the ring was swum to and left too, and the
    // last hunt, with nothing left to chase, roamed away.
    EXPECT_LT(ring->closest, 2.5f);
    EXPECT_GT(glm::length(Shark()->transform().position() - alive->transform().position()), 5.f);
}

TEST(SwimToStepParse, DistancesAndTimeoutsAreChecked) {
    const char* bad[] = {
        R"({"swimTo": "Buoy", "timeout": 3})",
        R"({"swimTo": "Buoy", "within": 0, "timeout": 3})",
        R"({"swimTo": "Buoy", "within": 2})",
        R"({"swimTo": "", "within": 2, "timeout": 3})",
        R"({"bite": "Diver", "timeout": 0})",
        R"({"bite": "Diver", "within": 2, "timeout": 3})",
        R"({"hunt": "Enemy", "within": 40})",
        R"({"hunt": "Enemy", "seconds": 3})",
        R"({"hunt": [], "within": 40, "seconds": 3})",
        R"({"hunt": ["Enemy", 3], "within": 40, "seconds": 3})",
        R"({"hunt": "Enemy", "within": -1, "seconds": 3})",
        R"({"clickAny": []})",
        R"({"clickAny": "Canvas/Go"})",
        R"({"clickAny": ["Canvas/Go", {"label": "Next"}]})",
    };
    for (const char* step : bad) {
        std::string error;
        EXPECT_FALSE(ParseBotScript(Json::parse(std::string(R"({"steps": [)") + step + "]}"),
                                    "t.json", error))
            << step;
        EXPECT_NE(error.find("$.steps[0]"), std::string::npos) << error;
    }
}

}  // namespace
