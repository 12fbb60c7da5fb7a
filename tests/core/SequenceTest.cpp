/*
 * Checks work that is spread over time: coroutines, delayed calls and fixed steps, followed by
 * random numbers and rotations. Components note the frame count whenever they resume, and tests
 * run a known number of frames and compare. Most use 1/60 s a frame, so a wait in seconds becomes
 * a frame number: 0.5 s is frame 30. Scaled time drives game waits, delayed calls and fixed steps,
 * while realtime waits ignore the scale.
 */
#include <gtest/gtest.h>

#include "core/Core.h"

using namespace tf;

namespace {

// Runs one sequence and notes the frame at which each step resumes.
class Runner : public Behaviour {
public:
    std::vector<int64_t> resumedAt;
    bool finished = false;

    Coroutine WaitGame(float s) {
        co_await WaitForSeconds(s);
        resumedAt.push_back(Time::frameCount);
        finished = true;
    }
    Coroutine WaitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        resumedAt.push_back(Time::frameCount);
        finished = true;
    }
    // Notes frame 0 at once and frame 1 after the first wait. The child then waits two frames, and
    // the parent goes on in the frame in which the child ends, which is frame 3.
    Coroutine Steps() {
        resumedAt.push_back(Time::frameCount);
        co_await NextFrame();
        resumedAt.push_back(Time::frameCount);
        co_await Child();
        resumedAt.push_back(Time::frameCount);
        finished = true;
    }
    Coroutine Child() {
        co_await NextFrame();
        co_await NextFrame();
    }
    // Has no end of its own, so it shows whether something outside stopped it: the list grows by
    // one for each frame it is still running.
    Coroutine Forever() {
        while (true) {
            co_await NextFrame();
            resumedAt.push_back(Time::frameCount);
        }
    }
    // Waits first, so that the exception arises inside a frame and not in the caller of
    // StartCoroutine.
    Coroutine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    // Must stand before runner: members are set up in order, and the runner's object is created in
    // this engine.
    Engine engine;
    Runner* runner = GameObject::Create("R")->AddComponent<Runner>();
    void Frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(dt);
        }
    }
};

TEST_F(SequenceTest, WaitForSecondsResumesOnTheFirstFrameAtWhichTheTimeHasPassed) {
    runner->StartCoroutine(runner->WaitGame(0.5f));
    Frames(29);
    EXPECT_FALSE(runner->finished);
    Frames(1);
    ASSERT_TRUE(runner->finished);
    EXPECT_EQ(runner->resumedAt.front(), 30);
}

TEST_F(SequenceTest, TimeScaleStretchesGameWaitsButNotRealtimeWaits) {
    auto* real = GameObject::Create("Real")->AddComponent<Runner>();
    Time::timeScale = 0.001f;
    runner->StartCoroutine(runner->WaitGame(0.5f));
    real->StartCoroutine(real->WaitReal(0.5f));
    // Ten real seconds add only 0.01 s of game time, so the game wait is still far from done. Back
    // at normal scale, 30 frames add the 0.5 s that surely finish it.
    Frames(600);  // ten real seconds
    EXPECT_FALSE(runner->finished) << "0.5 s at a time scale of 0.001 takes 500 real seconds";
    EXPECT_TRUE(real->finished);
    EXPECT_EQ(real->resumedAt.front(), 30);
    Time::timeScale = 1;
    Frames(30);
    EXPECT_TRUE(runner->finished);
}

TEST_F(SequenceTest, StepsRunAtOnceUntilTheFirstWaitAndNestedSequencesRunInline) {
    runner->StartCoroutine(runner->Steps());
    ASSERT_EQ(runner->resumedAt.size(), 1u) << "the first step runs inside StartCoroutine";
    Frames(4);
    EXPECT_TRUE(runner->finished);
    EXPECT_EQ(runner->resumedAt, (std::vector<int64_t>{0, 1, 3}));
}

TEST_F(SequenceTest, StoppingAndDeactivatingEndSequencesButDisablingDoesNot) {
    runner->StartCoroutine(runner->Forever());
    Frames(2);
    runner->SetEnabled(false);
    Frames(2);
    // Two entries from before the disabling and two from after it.
    EXPECT_EQ(runner->resumedAt.size(), 4u) << "a disabled component's sequence goes on";
    runner->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(runner->resumedAt.size(), 4u);

    runner->SetEnabled(true);
    runner->StartCoroutine(runner->Forever());
    Frames(1);
    runner->gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(runner->resumedAt.size(), 5u) << "deactivating the object ends its sequences";
    runner->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(runner->resumedAt.size(), 5u) << "and they do not come back";
    // The count shows that the ended sequences were removed, not merely left waiting.
    EXPECT_EQ(engine.Coroutines().RunningCount(), 0u);
}

TEST_F(SequenceTest, DestroyingTheObjectEndsItsSequencesAndAThrowIsLogged) {
    LogCapture log;
    runner->StartCoroutine(runner->Throws());
    runner->StartCoroutine(runner->Forever());
    // One sequence throws in this frame. The frame still completes, and the error turns up in the
    // log instead of reaching the test.
    Frames(1);
    EXPECT_TRUE(log.Contains("boom"));
    Destroy(&runner->gameObject());
    Frames(1);
    EXPECT_EQ(engine.Coroutines().RunningCount(), 0u);
}

class Caller : public Behaviour {
public:
    TF_COMPONENT(Caller, Behaviour)
    std::vector<std::string> calls;
    void Ping() { calls.push_back("ping@" + std::to_string(Time::frameCount)); }
};
// Registers Ping under its name, which is what lets Invoke find it from a string.
void Caller::Reflect(TypeBuilder<Caller>& t) {
    t.Op("Ping", &Caller::Ping);
}
TF_REGISTER(Caller)

TEST_F(SequenceTest, DelayedCallsRunOnGameTimeRepeatAndCancel) {
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    c->Invoke("Ping", 0.1f);
    // The first call comes after 0.05 s and then one follows every 0.05 s, that is on frames 3, 6,
    // 9 and 12, so twelve frames give four ticks.
    c->InvokeRepeating([c] { c->calls.push_back("tick"); }, 0.05f, 0.05f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    Frames(6);
    EXPECT_EQ(std::count(c->calls.begin(), c->calls.end(), "ping@6"), 1);
    EXPECT_FALSE(c->IsInvoking("Ping"));
    Frames(6);
    EXPECT_EQ(std::count(c->calls.begin(), c->calls.end(), "tick"), 4);
    // Without a name this cancels the repeating call too; twelve more frames would otherwise add
    // four ticks.
    c->CancelInvoke();
    Frames(12);
    EXPECT_EQ(std::count(c->calls.begin(), c->calls.end(), "tick"), 4);

    LogCapture log;
    c->Invoke("Fly", 0.1f);
    // An unknown name is reported by Invoke itself, not when the delay is over.
    EXPECT_TRUE(log.Contains("has no operation Fly"));
    c->Invoke("Ping", 0.1f);
    Ref<Caller> ref(c);
    Destroy(&c->gameObject());
    Frames(12);  // the pending call must not reach the freed component
    EXPECT_FALSE(ref);
}

TEST_F(SequenceTest, FixedStepsFollowScaledTime) {
    struct Stepper : Behaviour {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step deltaTime reads as the step's 0.02 s and not as the frame's 1/60
            // s.
            seenDelta = Time::deltaTime;
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    Frames(1);  // Start
    // Clears steps taken during the first frame, so that the count covers exactly the 60 frames
    // that follow.
    s->steps = 0;
    Frames(60);
    EXPECT_EQ(s->steps, 50) << "one second of 0.02 s steps";
    EXPECT_FLOAT_EQ(s->seenDelta, 0.02f);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_EQ(s->steps, 50) << "a time scale of 0 stops fixed steps";
    // The scale is still 0, so the cap on long frames is read from the unscaled time.
    Frames(1, 5.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1 / 3.f)
        << "a long frame counts as a third of a second";
}

TEST(RandomTest, RangesAndSeeds) {
    Random::InitState(7);
    std::vector<int> first;
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2) << "the upper bound is excluded";
        sawLow |= v == 0;
        first.push_back(v);
        float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)])
            << "the same seed gives the same sequence";
        // The value is not needed, but the first loop also drew a float after each integer.
        // Without this draw the generator would fall out of step and the integers would differ.
        Random::Range(-1.f, 1.f);
    }
    // Both ends of a real range are reachable: the raw draws at the extremes map onto them.
    EXPECT_EQ(Random::UnitInclusive(0), 0.f);
    EXPECT_EQ(Random::UnitInclusive(0xffffffffu), 1.f);
}

TEST(MathTest, EulerRoundTripsAndFollowsTheAxes) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    };
    // Angles are in degrees. A turn of 90 about y swings forward from +z to +x, and -90 about x
    // tips it up to +y.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 1}},
                          {{0, 90, 0}, {1, 0, 0}},
                          {{-90, 0, 0}, {0, 1, 0}},
                          {{0, 180, 0}, {0, 0, -1}}};
    for (const Case& c : cases) {
        Quaternion q = Quat::Euler(c.euler);
        Vector3 f = q * Vec3::forward;
        EXPECT_NEAR(glm::distance(f, c.forward), 0, 1e-5) << c.euler.x << "," << c.euler.y;
    }
    Quaternion q = Quat::Euler(30, 45, 60);
    Quaternion back = Quat::Euler(Quat::EulerAngles(q));
    // A quaternion and its negative stand for the same rotation, so the dot product may be 1 or
    // -1. Comparing rotations also allows the angles to come back as another triple with the same
    // effect.
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.f, 1e-5);
}

}  // namespace
