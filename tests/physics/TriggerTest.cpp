#include <stdexcept>

#include "PhysicsFixture.h"

namespace tf::test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A 2 x 2 x 2 trigger at x = 5 and a controller left of it.
    void SetUp() override {
        gate = Box("Gate", {5, 0, 0}, {2, 2, 2}, true);
        gateLog = LogOn(gate);
        shark = Controller("Shark", {0, 0, 0});
        sharkLog = LogOn(shark);
    }
    // Moves the shark to x and runs a physics step.
    void SwimTo(float x) {
        Vector3 p = shark->transform().position();
        shark->Move({x - p.x, 0, 0});
        Step();
    }
    BoxCollider* gate = nullptr;
    ContactLog* gateLog = nullptr;
    CharacterController* shark = nullptr;
    ContactLog* sharkLog = nullptr;
};

TEST_F(TriggerTest, PassingThroughGivesOneEnterStaysWhileInsideAndOneExit) {
    for (float x = 0; x <= 10.01f; x += 0.5f) {
        SwimTo(x);
    }
    EXPECT_GE(shark->transform().position().x, 9.9f) << "triggers do not block";
    for (ContactLog* log : {gateLog, sharkLog}) {
        const char* other = log == gateLog ? "Shark" : "Gate";
        EXPECT_EQ(log->Count(std::string("TriggerEnter:") + other), 1);
        EXPECT_EQ(log->Count(std::string("TriggerExit:") + other), 1);
        // Inside from x = 3.5 to 6.5 (the capsule's radius is 0.5): steps at
        // 4, 4.5 ... 6.5 after the entering one.
        EXPECT_EQ(log->Count(std::string("TriggerStay:") + other), 5);
    }
    const auto& ev = gateLog->events;
    EXPECT_EQ(ev.front(), "TriggerEnter:Shark");
    EXPECT_EQ(ev.back(), "TriggerExit:Shark");
}

TEST_F(TriggerTest, EndingThePairFromEitherSideSendsExit) {
    struct Case {
        const char* name;
        void (*end)(BoxCollider& gate, CharacterController& shark);
        bool sharkHears;
    };
    const Case cases[] = {
        {"disable the trigger", [](BoxCollider& g, CharacterController&) { g.SetEnabled(false); },
         true},
        {"deactivate the trigger's object",
         [](BoxCollider& g, CharacterController&) { g.gameObject().SetActive(false); }, true},
        {"disable the controller",
         [](BoxCollider&, CharacterController& s) { s.SetEnabled(false); }, true},
        {"destroy the controller's object",
         [](BoxCollider&, CharacterController& s) { Destroy(&s.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        Engine fresh;
        SetUp();
        SwimTo(5);
        ASSERT_EQ(gateLog->Count("TriggerEnter:Shark"), 1) << c.name;
        c.end(*gate, *shark);
        Step(3);  // a destroyed object goes at the end of its frame
        EXPECT_EQ(gateLog->Count("TriggerExit:Shark"), 1) << c.name;
        if (c.sharkHears) {
            EXPECT_EQ(sharkLog->Count("TriggerExit:Gate"), 1) << c.name;
        }
        EXPECT_EQ(world().contactPairCount(), 0) << c.name;
    }
}

TEST_F(TriggerTest, ReenablingTheTriggerEntersAgain) {
    SwimTo(5);
    gate->SetEnabled(false);
    Step();
    gate->SetEnabled(true);
    Step();
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"TriggerEnter:Shark", "TriggerExit:Shark",
                                                         "TriggerEnter:Shark"}));
}

TEST_F(TriggerTest, TwoStaticCollidersNeverReport) {
    BoxCollider* rock = Box("Rock", {5, 0, 0}, {1, 1, 1});  // inside the gate
    ContactLog* rockLog = LogOn(rock);
    BoxCollider* zone = Box("Zone", {5, 0.2f, 0}, {1, 1, 1}, true);
    ContactLog* zoneLog = LogOn(zone);
    Step(3);
    EXPECT_TRUE(rockLog->events.empty());
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_TRUE(gateLog->events.empty());
    // Moving a static trigger through static colliders by its transform
    // does not report either.
    zone->transform().SetLocalPosition({5, 3, 0});
    Step();
    zone->transform().SetLocalPosition({5, 0, 0});
    Step();
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(TriggerTest, IgnoredPairsNeverReport) {
    Physics::IgnoreCollision(*gate, *shark);
    SwimTo(5);
    SwimTo(10);
    EXPECT_TRUE(gateLog->events.empty());
    EXPECT_TRUE(sharkLog->events.empty());
    EXPECT_TRUE(Physics::GetIgnoreCollision(*shark, *gate));
}

TEST_F(TriggerTest, IgnoringAnOngoingPairEndsItSilentlyForGood) {
    SwimTo(5);
    Physics::IgnoreCollision(*gate, *shark);
    SwimTo(5.5f);
    shark->SetEnabled(false);  // and the ignore survives being disabled and enabled
    shark->SetEnabled(true);
    SwimTo(5);
    SwimTo(10);
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"TriggerEnter:Shark"}));
}

TEST_F(TriggerTest, ATriggerMovedByItsTransformEntersAndExits) {
    Box("Rock", {0, 20, 0}, {1, 1, 1});
    // A trigger on a controller's child (as on the shark's mouth) meets a
    // static trigger.
    GameObject* mouth = GameObject::Create("Mouth", &shark->transform());
    auto* bite = mouth->AddComponent<SphereCollider>();
    bite->isTrigger = true;
    ContactLog* biteLog = LogOn(bite);
    mouth->transform().SetLocalPosition({5, 0, 0});
    Step();
    mouth->transform().SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_EQ(biteLog->events, (std::vector<std::string>{"TriggerEnter:Gate", "TriggerExit:Gate"}));
}

class Thrower : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad handler"); }
};

TEST_F(TriggerTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    gate->gameObject().AddComponent<Thrower>();
    // Its own object's later components and the other side still hear.
    ContactLog* after = gate->gameObject().AddComponent<ContactLog>();
    LogCapture cap;
    SwimTo(5);
    EXPECT_TRUE(cap.Contains("OnTriggerEnter"));
    EXPECT_TRUE(cap.Contains("bad handler"));
    EXPECT_EQ(after->Count("TriggerEnter:Shark"), 1);
    EXPECT_EQ(sharkLog->Count("TriggerEnter:Gate"), 1);
}

// Destroys the other collider's object at once from inside a callback.
class Eater : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override { DestroyImmediate(&other.gameObject()); }
};

TEST_F(TriggerTest, AnObjectDestroyedDuringDispatchGetsNoFurtherCalls) {
    // Two triggers overlap the shark in the same step; the first destroys it.
    gate->gameObject().AddComponent<Eater>();
    BoxCollider* second = Box("Second", {5, 0, 0.5f}, {2, 2, 2}, true);
    ContactLog* secondLog = LogOn(second);
    std::vector<std::string> sharkEvents;  // the shark's log goes with the shark
    sharkLog->mirror = &sharkEvents;
    Ref<ContactLog> sharkAlive(sharkLog);
    SwimTo(5);
    Step(2);
    EXPECT_FALSE(sharkAlive);
    // Its pairs end with the destruction (one exit each), and nothing reaches it after.
    auto exit = std::find(sharkEvents.begin(), sharkEvents.end(), "TriggerExit:Gate");
    ASSERT_NE(exit, sharkEvents.end());
    EXPECT_EQ(std::count(exit + 1, sharkEvents.end(), "TriggerStay:Second"), 0);
    EXPECT_EQ(std::count(exit + 1, sharkEvents.end(), "TriggerStay:Gate"), 0);
    EXPECT_EQ(secondLog->Count("TriggerStay:Shark"), 0);
    EXPECT_EQ(secondLog->Count("TriggerEnter:Shark"), secondLog->Count("TriggerExit:Shark"));
    EXPECT_EQ(world().contactPairCount(), 0);
}

TEST_F(TriggerTest, CollidersOfARigidBodyReportToTheBodysObjectToo) {
    GameObject* boat = GameObject::Create("Boat");
    boat->transform().SetLocalPosition({5, 0, 0});
    auto* rb = boat->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    ContactLog* boatLog = boat->AddComponent<ContactLog>();
    GameObject* hull = GameObject::Create("Hull", &boat->transform());
    hull->AddComponent<BoxCollider>();
    ContactLog* hullLog = hull->AddComponent<ContactLog>();
    Step();
    EXPECT_EQ(boatLog->Count("TriggerEnter:Gate"), 1);
    EXPECT_EQ(hullLog->Count("TriggerEnter:Gate"), 1);
    EXPECT_EQ(gateLog->Count("TriggerEnter:Hull"), 1);
}

}  // namespace
}  // namespace tf::test
