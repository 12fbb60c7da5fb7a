/*
 * Runs a small state machine, given as JSON, through an Animator and checks which state it is in
 * and what pose it gives. Clips are created first, FromJson finds them by name and builds the
 * controller, and an Animator given that controller starts in its default state. Setting a
 * parameter changes no state by itself: transitions happen in engine.Frame, so the tests set, run
 * frames and then look. The last tests load a machine from the content folder and check the errors
 * for malformed ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "anim/Animator.h"
#include "core/Content.h"
#include "core/Core.h"

using namespace tf;

namespace {

// The result may be dropped: Create makes the clip findable under its name, which is how the
// machine's clip entries reach it.
Ref<AnimationClip> HoldClip(const std::string& name, float length, WrapMode wrap, float tail) {
    AnimationClip& c = AnimationClip::Create(name, length, wrap);
    c.AddKeys("Tail", Channel::RotationY, {{0, tail}});
    return &c;
}

// Idle leads to a state per kind of test; Any -> Dead on a trigger.
constexpr const char* kMachine = R"({
  "parameters": [
    {"name": "run", "type": "bool"},
    {"name": "speed", "type": "float", "default": 1},
    {"name": "weapon", "type": "int"},
    {"name": "attack", "type": "trigger"},
    {"name": "die", "type": "trigger"},
    {"name": "revive", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Run", "clip": "m_run"},
    {"name": "Idle", "clip": "m_idle"},
    {"name": "Fast", "clip": "m_run"},
    {"name": "Back", "clip": "m_run"},
    {"name": "Armed"},
    {"name": "Heavy"},
    {"name": "Bite", "clip": "m_bite"},
    {"name": "Dead"}
  ],
  "transitions": [
    {"from": "Any", "to": "Dead", "conditions": [{"param": "die"}]},
    {"from": "Dead", "to": "Idle", "conditions": [{"param": "revive"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "run", "equals": true}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "run", "equals": false}]},
    {"from": "Idle", "to": "Fast", "conditions": [{"param": "speed", "greater": 2.5}]},
    {"from": "Idle", "to": "Back", "conditions": [{"param": "speed", "less": -1}]},
    {"from": "Idle", "to": "Armed", "conditions": [{"param": "weapon", "equals": 2}]},
    {"from": "Idle", "to": "Heavy", "conditions": [{"param": "weapon", "greater": 5}]},
    {"from": "Idle", "to": "Bite", "conditions": [{"param": "attack"}]},
    {"from": "Bite", "to": "Idle", "exitTime": 0.75}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clips must exist before FromJson runs, as it refuses a state whose clip name isn't
        // known.
        HoldClip("m_idle", 1, WrapMode::Loop, 10);
        HoldClip("m_run", 1, WrapMode::Loop, 30);
        HoldClip("m_bite", 1, WrapMode::Once, 60);
        controller = &AnimatorController::Register(
            AnimatorController::FromJson(Json::parse(kMachine), "test_machine"));
        go = GameObject::Create("Shark");
        animator = go->AddComponent<Animator>();
        animator->controller = controller;
    }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(dt);
        }
    }

    Engine engine;
    Ref<AnimatorController> controller;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // speed defaults to 1, neither above 2.5 nor below -1, so Idle holds until a case changes
    // something. The greater condition is exclusive: 2.5 stays in Idle and 3 goes to Fast. A
    // weapon of 3 meets neither equals 2 nor greater 5.
    const Case cases[] = {
        {"bool true", [](Animator& a) { a.SetBool("run", true); }, "Run"},
        {"bool false", [](Animator& a) { a.SetBool("run", false); }, "Idle"},
        {"float above", [](Animator& a) { a.SetFloat("speed", 3); }, "Fast"},
        {"float at the threshold", [](Animator& a) { a.SetFloat("speed", 2.5f); }, "Idle"},
        {"float below", [](Animator& a) { a.SetFloat("speed", -2); }, "Back"},
        {"int equal", [](Animator& a) { a.SetInteger("weapon", 2); }, "Armed"},
        {"int other", [](Animator& a) { a.SetInteger("weapon", 3); }, "Idle"},
        {"int above", [](Animator& a) { a.SetInteger("weapon", 6); }, "Heavy"},
        {"trigger", [](Animator& a) { a.SetTrigger("attack"); }, "Bite"},
    };
    for (const Case& c : cases) {
        // A new Animator per case starts from the default parameters, so no earlier case can
        // influence it.
        GameObject* other = GameObject::Create(c.what);
        auto* a = other->AddComponent<Animator>();
        a->controller = controller;
        // Idle comes from defaultState, as the machine lists Run first, and it is current before a
        // frame has run.
        ASSERT_EQ(a->GetCurrentStateName(), "Idle") << c.what;
        c.set(*a);
        // These transitions have no blend time, so one frame completes the change. Bite isn't left
        // again yet, because its exit needs 0.75 of a 1 s clip.
        engine.Frame(0.1f);
        EXPECT_EQ(a->GetCurrentStateName(), c.expected) << c.what;
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFires) {
    animator->SetTrigger("attack");
    EXPECT_TRUE(animator->IsTriggerSet("attack"));
    Run(1);
    EXPECT_TRUE(animator->IsInState("Bite"));
    EXPECT_FALSE(animator->IsTriggerSet("attack"));
    Run(10);  // exit time brings it back, and the spent trigger does not fire again
    EXPECT_TRUE(animator->IsInState("Idle"));
    Run(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt) {
    animator->SetBool("run", true);
    Run(1);
    ASSERT_TRUE(animator->IsInState("Run"));
    animator->SetTrigger("attack");  // Run has no transition on it
    Run(5);
    EXPECT_TRUE(animator->IsTriggerSet("attack"));
    animator->SetBool("run", false);
    // One frame makes one transition here: this one returns to Idle, and the attack that has been
    // waiting fires in the next.
    Run(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    Run(1);
    EXPECT_TRUE(animator->IsInState("Bite"));

    animator->Play("Idle");
    animator->SetTrigger("attack");
    // Clearing the trigger before a frame runs withdraws it, so nothing leaves Idle.
    animator->ResetTrigger("attack");
    Run(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButItsTarget) {
    animator->SetBool("run", true);
    Run(1);
    // Run has no transition on die of its own, so only the Any entry can lead from here to Dead.
    animator->SetTrigger("die");
    Run(1);
    EXPECT_TRUE(animator->IsInState("Dead"));
    // A second trigger while dead finds no transition (Any does not re-enter
    // its own target) and waits.
    animator->SetTrigger("die");
    Run(3);
    EXPECT_TRUE(animator->IsInState("Dead"));
    EXPECT_TRUE(animator->IsTriggerSet("die"));
    // Using up revive doesn't clear the waiting die, so the machine is in Idle after one frame and
    // back in Dead after the next.
    animator->SetTrigger("revive");
    Run(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    Run(1);
    EXPECT_TRUE(animator->IsInState("Dead"));
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForItsPointInTheState) {
    animator->Play("Bite");
    // Bite's clip lasts 1 s, so seven frames reach 0.7, below the exit time of 0.75, and the
    // eighth reaches 0.8. The transition has no conditions; the exit time alone fires it.
    Run(7);
    EXPECT_TRUE(animator->IsInState("Bite"));
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.7f, 1e-4f);
    Run(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, CrossFadeBlendsThePose) {
    Run(1);
    EXPECT_EQ(animator->pose().Get("Tail", Channel::RotationY), 10);
    // Names the target state directly, so no transition or parameter is needed; speed is still 1.
    animator->CrossFade("Fast", 0.4f);
    // 0.2 s of the 0.4 s fade is half way, so the tail is at 0.5 * 10 + 0.5 * 30 = 20. Until the
    // fade ends, the current state is still the one being left.
    Run(2);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetNextStateName(), "Fast");
    EXPECT_NEAR(animator->pose().Get("Tail", Channel::RotationY), 20, 1e-3f);
    Run(3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("Fast"));
    EXPECT_NEAR(animator->pose().Get("Tail", Channel::RotationY), 30, 1e-3f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
    LogCapture cap;
    animator->SetBool("flying", true);
    animator->SetBool("flying", false);
    EXPECT_FALSE(animator->GetBool("flying"));
    animator->Play("Nowhere");
    // A setter of the wrong type is refused rather than converted, so run stays false.
    animator->SetFloat("run", 1);  // a bool, not a float
    // Two SetBool calls and a GetBool ask for the same unknown name, but it is logged once.
    // GetBool answers false for it.
    EXPECT_EQ(cap.Count("has no parameter \"flying\""), 1u);
    EXPECT_TRUE(cap.Contains("anim: SetBool: Animator on \"Shark\" has no parameter \"flying\""));
    EXPECT_EQ(cap.Count("has no state \"Nowhere\""), 1u);
    EXPECT_TRUE(
        cap.Contains("parameter \"run\" of the Animator on \"Shark\" is a bool, not a float"));
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("run"));
}

TEST_F(AnimatorTest, ScaledTimeStopsItUnlessItRunsOnRealTime) {
    animator->Play("Bite");
    Time::timeScale = 0;
    Run(3);
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // With UnscaledTime the frames count in full although the scale is still 0, giving 0.3, well
    // short of Bite's exit at 0.75. Disabling the component stops it in this mode too.
    Run(3);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-4f);
    animator->SetEnabled(false);
    Run(3);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, SceneCallsReachParametersAndStates) {
    // The operations are looked up by name and take Value arguments, unlike the direct calls in
    // the other tests. No frame runs here, so the trigger isn't used up and run starts no
    // transition before they are checked.
    const TypeInfo& type = TypeOf<Animator>();
    Value trigger[] = {Value("attack")};
    EXPECT_EQ(type.FindOp("SetTrigger")->call(static_cast<Object*>(animator), trigger), "");
    Value flag[] = {Value("run"), Value(true)};
    EXPECT_EQ(type.FindOp("SetBool")->call(static_cast<Object*>(animator), flag), "");
    Value weapon[] = {Value("weapon"), Value(4)};
    EXPECT_EQ(type.FindOp("SetInteger")->call(static_cast<Object*>(animator), weapon), "");
    EXPECT_TRUE(animator->IsTriggerSet("attack"));
    EXPECT_TRUE(animator->GetBool("run"));
    EXPECT_EQ(animator->GetInteger("weapon"), 4);
    // A fade of 0 s switches at once, without a frame; during a longer one Dead would only be the
    // next state.
    Value fade[] = {Value("Dead"), Value(0.f)};
    EXPECT_EQ(type.FindOp("CrossFade")->call(static_cast<Object*>(animator), fade), "");
    EXPECT_TRUE(animator->IsInState("Dead"));
}

TEST(AnimatorController, ContentMachineLoadsWithItsClips) {
    // Set before LoadAsset, which looks for the shark machine in the content folder.
    Content::SetRoot(TF_CONTENT_DIR);
    Engine engine;
    std::string error;
    Ref<AnimatorController> shark = AnimatorController::LoadAsset("shark", error);
    ASSERT_TRUE(shark) << error;
    auto* animator = GameObject::Create("Shark")->AddComponent<Animator>();
    animator->controller = shark;
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetFloat("vertical", 1);
    // The first frame only starts the blend and adds no time to it: 0.1 s is done after the second
    // frame and 0.2 s after the third, when Swim becomes current.
    engine.Frame(0.1f);
    EXPECT_EQ(animator->GetNextStateName(), "Swim");  // a 0.2 s blend
    engine.Frame(0.1f);
    EXPECT_TRUE(animator->IsInTransition());
    engine.Frame(0.1f);
    EXPECT_TRUE(animator->IsInState("Swim"));
    // A Tail in the pose shows that the machine's clips were loaded along with it.
    EXPECT_NE(animator->pose().Find("Tail"), nullptr);
}

TEST(AnimatorController, MalformedMachinesNameTheJsonPath) {
    AnimationClip::Create("mc_clip", 1);
    struct Case {
        const char* doc;
        const char* expected;
    };
    // The documents are valid JSON, so the error has to come from FromJson. Indexes in the paths
    // count from 0: states[1] is the second A. The transition to B has an exit time, which leaves
    // the unknown target as its only mistake. Any is refused as a state name, since a transition's
    // from uses it to mean whatever state is current.
    const Case cases[] = {
        {R"({"states": []})", "needs at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "$.states[1].name: a second state"},
        {R"({"states": [{"name": "A", "clip": "no_such_clip"}]})", "$.states[0].clip"},
        {R"({"parameters": [{"name": "x", "type": "double"}], "states": [{"name": "A"}]})",
         "$.parameters[0].type"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "$.transitions[0].to: no state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "needs conditions or an exit time"},
        {R"({"parameters": [{"name": "run", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "run", "greater": 1}]}]})",
         "$.transitions[0].conditions[0]: a bool condition"},
        {R"({"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "ghost"}]}]})",
         "$.transitions[0].conditions[0].param"},
        {R"({"states": [{"name": "Any"}]})", "$.states[0].name"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "$.defaultState"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(Json::parse(c.doc), "bad");
            // Reached only if FromJson throws nothing. An exception of another type isn't caught
            // here and fails the test through GoogleTest.
            ADD_FAILURE() << "accepted " << c.doc;
        } catch (const LoadError& e) {
            // Only part of the message is compared, so the wording around it may change without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << e.what() << " (wanted " << c.expected << ")";
        }
    }
}

}  // namespace
