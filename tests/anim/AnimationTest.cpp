/*
 * Drives the Animation component frame by frame and checks which clips play, how far they got and
 * what pose results. The clips hold constant rotations, so a pose value tells which clip, or which
 * mix by weight, drives a part. Play, CrossFade and PlayQueued choose the states, engine.Frame
 * advances them and updates the pose, and the tests then read both.
 */
#include <gtest/gtest.h>

#include "anim/Animation.h"
#include "core/Core.h"

using namespace tf;

namespace {

// A clip that holds every listed part's Y rotation at one value.
Ref<AnimationClip> HoldClip(const std::string& name, float length, WrapMode wrap, float value,
                            std::initializer_list<const char*> parts = {"Tail"}) {
    AnimationClip& c = AnimationClip::Create(name, length, wrap);
    for (const char* part : parts) {
        c.AddKeys(part, Channel::RotationY, {{0, value}});
    }
    return &c;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tail values 10, 30 and 60 differ so that Tail() shows which clip drives it. Only
        // swim also turns the body, and bite is the one clip that ends by itself, after 0.5 s.
        go = GameObject::Create("Shark");
        anim = go->AddComponent<Animation>();
        anim->AddClip(HoldClip("test_idle", 1, WrapMode::Loop, 10), "idle");
        anim->AddClip(HoldClip("test_swim", 1, WrapMode::Loop, 30, {"Tail", "Body"}), "swim");
        anim->AddClip(HoldClip("test_bite", 0.5f, WrapMode::Once, 60), "bite");
    }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(dt);
        }
    }
    float Tail() const { return anim->pose().Get("Tail", Channel::RotationY); }

    Engine engine;
    GameObject* go = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, OnceClipStopsAtItsEnd) {
    ASSERT_TRUE(anim->Play("bite"));
    // Four frames reach 0.4 s of 0.5, hence 0.8. Two more pass the end, where the state stops,
    // goes back to time 0 and leaves the pose empty.
    Run(4);
    EXPECT_TRUE(anim->IsPlaying("bite"));
    EXPECT_NEAR(anim->GetState("bite")->normalizedTime(), 0.8f, 1e-4f);
    EXPECT_EQ(Tail(), 60);
    Run(2);
    EXPECT_FALSE(anim->IsPlaying("bite"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->GetState("bite")->time, 0);
    EXPECT_TRUE(anim->pose().empty());
}

TEST_F(AnimationTest, SpeedScalesPlayTimeAndLoopsKeepPlaying) {
    anim->Play("swim");
    anim->Play("bite");  // same layer: swim stops
    EXPECT_FALSE(anim->IsPlaying("swim"));
    (*anim)["bite"].speed = 2;
    // At speed 2 two frames count as 0.4 s, and the third passes the end at 0.5 s.
    Run(2);
    EXPECT_NEAR((*anim)["bite"].time, 0.4f, 1e-4f);
    Run(1);
    EXPECT_FALSE(anim->IsPlaying("bite"));

    anim->Play("idle");
    Run(25);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    // A looping state's time isn't wrapped to the clip length of 1 s: 25 frames give 2.5.
    EXPECT_NEAR((*anim)["idle"].time, 2.5f, 1e-3f);
}

TEST_F(AnimationTest, PlayStopsOnlyItsOwnLayer) {
    (*anim)["bite"].layer = 5;
    anim->Play("swim");
    anim->Play("bite");
    EXPECT_TRUE(anim->IsPlaying("swim"));
    EXPECT_TRUE(anim->IsPlaying("bite"));
    // idle shares swim's layer and replaces it, while bite on layer 5 plays on until StopAll,
    // which disregards layers.
    anim->Play("idle");
    EXPECT_FALSE(anim->IsPlaying("swim"));
    EXPECT_TRUE(anim->IsPlaying("bite"));
    anim->Play("swim", PlayMode::StopAll);
    EXPECT_FALSE(anim->IsPlaying("bite"));
}

TEST_F(AnimationTest, CrossFadeMovesWeightsOverTheFade) {
    anim->Play("idle");
    anim->CrossFade("swim", 0.5f);
    // Half of the 0.5 s fade gives both clips weight 0.5, so the tail is at 0.5 * 10 + 0.5 * 30 =
    // 20. The next frame brings the fade to 0.55 s, past its end, and idle stops.
    Run(1, 0.25f);
    EXPECT_NEAR((*anim)["idle"].weight, 0.5f, 1e-4f);
    EXPECT_NEAR((*anim)["swim"].weight, 0.5f, 1e-4f);
    EXPECT_NEAR(Tail(), 20, 1e-3f);
    Run(1, 0.3f);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_FLOAT_EQ((*anim)["swim"].weight, 1);
    EXPECT_NEAR(Tail(), 30, 1e-3f);
}

TEST_F(AnimationTest, QueuedClipStartsWhenTheLayerEnds) {
    anim->Play("bite");
    anim->PlayQueued("swim");
    EXPECT_FALSE(anim->IsPlaying("swim"));
    Run(4);
    EXPECT_TRUE(anim->IsPlaying("bite"));
    EXPECT_FALSE(anim->IsPlaying("swim"));
    Run(2);
    EXPECT_FALSE(anim->IsPlaying("bite"));
    EXPECT_TRUE(anim->IsPlaying("swim"));
    EXPECT_EQ(Tail(), 30);

    // With the layer free, a queued clip starts at once; PlayNow restarts it.
    anim->Stop();
    anim->PlayQueued("bite");
    EXPECT_TRUE(anim->IsPlaying("bite"));
    Run(3);
    anim->PlayQueued("bite", QueueMode::PlayNow);
    EXPECT_EQ((*anim)["bite"].time, 0);
}

TEST_F(AnimationTest, HigherLayersTakeTheirWeightFirst) {
    (*anim)["bite"].layer = 3;
    (*anim)["bite"].wrapMode = WrapMode::ClampForever;
    anim->Play("swim");
    anim->Play("bite");
    // At full weight on the higher layer bite leaves nothing of the tail for swim, but it has no
    // keys for the body.
    Run(1);
    EXPECT_EQ(Tail(), 60);                                        // bite drives the tail
    EXPECT_EQ(anim->pose().Get("Body", Channel::RotationY), 30);  // swim keeps the body
    (*anim)["bite"].weight = 0.25f;
    Run(1);
    // bite takes its quarter first and swim gets the remaining three quarters: 15 + 22.5 = 37.5.
    EXPECT_NEAR(Tail(), 0.25f * 60 + 0.75f * 30, 1e-3f);
    Run(10);
    EXPECT_TRUE(anim->IsPlaying("bite")) << "ClampForever holds its last frame";
}

TEST_F(AnimationTest, MixingTransformLimitsTheStateToItsParts) {
    GameObject* body = GameObject::Create("Body", &go->transform());
    GameObject* head = GameObject::Create("Head", &body->transform());
    GameObject::Create("Jaw", &head->transform());
    anim->AddClip(HoldClip("test_upper", 1, WrapMode::Loop, 90, {"Tail", "Body", "Head", "Jaw"}),
                  "upper");
    AnimationState& upper = (*anim)["upper"];
    upper.layer = 1;
    // Limits upper to Head and what hangs below it. Without this its higher layer would also turn
    // Tail and Body to 90.
    upper.AddMixingTransform(&head->transform());
    anim->Play("swim");
    anim->Play("upper");
    Run(1);
    const Pose& pose = anim->pose();
    EXPECT_EQ(pose.Get("Tail", Channel::RotationY), 30);
    EXPECT_EQ(pose.Get("Body", Channel::RotationY), 30);
    EXPECT_EQ(pose.Get("Head", Channel::RotationY), 90);
    EXPECT_EQ(pose.Get("Jaw", Channel::RotationY), 90);

    upper.RemoveMixingTransforms();
    // The path starts below the animated object. With false only Head itself is taken, and since
    // swim has no keys for Jaw, the jaw reads 0.
    upper.AddMixingTransform("Body/Head", false);
    Run(1);
    EXPECT_EQ(anim->pose().Get("Head", Channel::RotationY), 90);
    EXPECT_EQ(anim->pose().Get("Jaw", Channel::RotationY), 0) << "not recursive";
}

TEST_F(AnimationTest, TimeScaleZeroAndDisablingFreezeThePlayer) {
    anim->Play("bite");
    Time::timeScale = 0;
    Run(10);
    EXPECT_EQ((*anim)["bite"].time, 0);
    Time::timeScale = 1;
    anim->SetEnabled(false);
    Run(10);
    EXPECT_EQ((*anim)["bite"].time, 0);
    anim->SetEnabled(true);
    Run(1);
    // The bite goes on without a new Play, and the 20 frozen frames aren't made up for.
    EXPECT_NEAR((*anim)["bite"].time, 0.1f, 1e-5f);
}

TEST_F(AnimationTest, UnknownClipIsLoggedOnceAndIndexingItThrows) {
    LogCapture cap;
    EXPECT_FALSE(anim->Play("roar"));
    anim->CrossFade("roar");
    // Play and CrossFade both ask for the missing clip, yet they share one message, which names
    // the first caller.
    EXPECT_EQ(cap.Count("has no clip \"roar\""), 1u);
    EXPECT_TRUE(cap.Contains("anim: Play: Animation on \"Shark\""));
    EXPECT_EQ(anim->GetState("roar"), nullptr);
    EXPECT_THROW((*anim)["roar"], NullReferenceError);
    EXPECT_FALSE(anim->IsPlaying("roar"));
}

TEST(AnimationSetup, PlaysItsDefaultClipWhenEnabledAndTakesSceneCalls) {
    Engine engine;
    Ref<AnimationClip> idle = HoldClip("setup_idle", 1, WrapMode::Loop, 5);
    Ref<AnimationClip> bite = HoldClip("setup_bite", 0.5f, WrapMode::Once, 7);
    GameObject* go = engine.CreateStagedObject("Fish");
    auto* anim = go->AddComponent<Animation>();
    anim->clip = idle;
    // The null entry is skipped and idle, given in both fields, counts once, which leaves two
    // clips. The fields are filled before Launch because the default clip starts when the object
    // is enabled.
    anim->clips = {idle, bite, nullptr};
    engine.Launch(*go);
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_TRUE(anim->IsPlaying("setup_idle"));

    const OpInfo* play = TypeOf<Animation>().FindOp("Play");
    ASSERT_NE(play, nullptr);
    Value args[] = {Value("setup_bite")};
    EXPECT_EQ(play->call(static_cast<Object*>(anim), args), "");
    EXPECT_TRUE(anim->IsPlaying("setup_bite"));
    EXPECT_FALSE(anim->IsPlaying("setup_idle"));
}

}  // namespace
