/*
 * Checks how a GlobalConditionC compares a numbered counter in the static eventVar table with its
 * threshold and then acts on a target. Make builds a trigger and a door, the test sets the
 * counter, and the trigger acts when a frame runs. The counter passes at or above the threshold:
 * against 2, a value of 1 fails while 2 and 5 pass.
 */
#include <gtest/gtest.h>

#include "StatusFixture.h"
#include "player/GlobalConditionC.h"

using namespace tf;

namespace {

// Counts the messages it receives.
class Receiver : public Behaviour {
public:
    TF_COMPONENT(Receiver, Behaviour)
    int received = 0;
    void Open() { ++received; }
};
void Receiver::Reflect(TypeBuilder<Receiver>& t) {
    t.Message("Open", &Receiver::Open);
}

class GlobalConditionTest : public test::StatusFixture {
protected:
    GameObject* target = nullptr;
    Receiver* receiver = nullptr;

    // Replaces target and receiver on every call, so after a second Make the members refer to the
    // newest door only.
    GlobalConditionC* Make(EvAction action) {
        target = GameObject::Create("Door");
        receiver = target->AddComponent<Receiver>();
        auto* c = GameObject::Create("Trigger")->AddComponent<GlobalConditionC>();
        c->eventId = 3;
        c->conditionValue = 2;
        c->eventAction = action;
        c->targetObject = target;
        c->sendMsgTo = "Open";
        return c;
    }
};

TEST_F(GlobalConditionTest, UnmetConditionDoesNothing) {
    GlobalConditionC::eventVar[3] = 1;
    Ref<GlobalConditionC> c = Make(EvAction::Delete);
    engine.Frame(0.05f);
    engine.Frame(0.05f);
    EXPECT_TRUE(c);
    EXPECT_TRUE(target->IsAlive());
}

TEST_F(GlobalConditionTest, EachActionTreatsItsTarget) {
    for (EvAction action : {EvAction::Spawn, EvAction::Enable, EvAction::Delete, EvAction::None}) {
        SCOPED_TRACE(static_cast<int>(action));
        GlobalConditionC::eventVar[3] = 2;
        GlobalConditionC* c = Make(action);
        // Away from the door, so a copy found at x 7 must have been placed at the trigger.
        c->transform().SetPosition({7, 0, 0});
        if (action == EvAction::Enable) {
            target->SetActive(false);
        }
        // Delete destroys the door together with its receiver, so the checks on both run only
        // while this Ref still holds.
        Ref<GameObject> original = target;
        Ref<GameObject> trigger = &c->gameObject();
        engine.Frame(0.05f);

        GameObject* copy = GameObject::Find("Door(Clone)");
        EXPECT_EQ(copy != nullptr, action == EvAction::Spawn);
        if (copy) {
            // A spawn messages the copy; the original's count has to stay at 0.
            EXPECT_EQ(copy->GetComponent<Receiver>()->received, 1);
            EXPECT_FLOAT_EQ(copy->transform().position().x, 7);
            Destroy(copy);
        }
        EXPECT_EQ(bool(original), action != EvAction::Delete);
        if (original) {
            EXPECT_TRUE(original->activeSelf());
            const bool messaged = action == EvAction::Enable || action == EvAction::None;
            EXPECT_EQ(receiver->received, messaged ? 1 : 0);
            Destroy(original);
        }
        EXPECT_FALSE(trigger);  // destroyWhenPass
        // Lets the destroyed objects go, so that no Door(Clone) is left for the next pass to find.
        engine.Frame(0.05f);
    }
}

TEST_F(GlobalConditionTest, KeepUpdateWaitsForTheCounterAndCanStayAfterPassing) {
    GlobalConditionC* c = Make(EvAction::None);
    c->checkFromStart = false;
    c->keepUpdate = true;
    c->destroyWhenPass = false;
    engine.Frame(0.05f);
    EXPECT_EQ(receiver->received, 0);
    GlobalConditionC::eventVar[3] = 5;
    engine.Frame(0.05f);
    engine.Frame(0.05f);
    // With keepUpdate the action repeats in each passing frame: two frames, two messages.
    EXPECT_EQ(receiver->received, 2);
}

TEST_F(GlobalConditionTest, MissingTargetOrCounterOutsideTheTableIsSkipped) {
    GlobalConditionC::eventVar[3] = 2;
    GlobalConditionC* c = Make(EvAction::None);
    c->targetObject = nullptr;
    Ref<GameObject> trigger = &c->gameObject();
    engine.Frame(0.05f);
    EXPECT_FALSE(trigger);  // the action is skipped, the pass still counts

    GlobalConditionC* outside = Make(EvAction::None);
    outside->eventId = 20;
    // With a threshold of 0, a missing counter read as 0 would pass. The trigger staying alive
    // shows that index 20 is not treated as zero.
    outside->conditionValue = 0;
    Ref<GameObject> kept = &outside->gameObject();
    engine.Frame(0.05f);
    EXPECT_TRUE(kept);
    EXPECT_EQ(receiver->received, 0);
}

}  // namespace
