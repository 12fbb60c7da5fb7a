/*
 * Checks animation clips from both ends: clips built in code are sampled at chosen times and
 * compared with values worked out by hand, and clips read from content or JSON text are checked
 * for what they load or how they refuse. A sample passes from play time through the wrap mode to
 * clip time, then through the tracks into a pose keyed by part and channel. Bad JSON is expected
 * as a thrown LoadError, while a failed asset load comes back as an empty reference with an error
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim/AnimationClip.h"
#include "core/Content.h"

using namespace tf;

namespace {

// Between two keys the value moves in proportion to time: 0.75 lies half-way from 0.5 to 1, so 10
// and 30 give 20, and 1.5 lies half-way from 30 down to -10, giving 10. Before the first key and
// after the last, the nearest key's value holds.
TEST(AnimationClip, KeyframesInterpolateLinearlyAndHoldBeyondTheEnds) {
    AnimationClip clip;
    // Longer than the last key at 2, so the case at 2.5 tests the track's own hold and not the
    // clip's end.
    clip.length = 3;
    // Given out of order on purpose: the track sorts its keys.
    ClipTrack& jaw = clip.AddKeys("Jaw", Channel::RotationX, {{2, -10}, {0.5f, 10}, {1, 30}});
    struct Case {
        float t;
        float expected;
    };
    const Case cases[] = {{0, 10},    {0.5f, 10}, {0.75f, 20}, {1, 30},
                          {1.5f, 10}, {2, -10},   {2.5f, -10}};
    for (const Case& c : cases) {
        // The same value must come from the track alone and through the whole clip, so a mismatch
        // in one shows which layer broke.
        EXPECT_NEAR(jaw.Evaluate(c.t), c.expected, 1e-4f) << "t=" << c.t;
        EXPECT_NEAR(clip.Sample(c.t).Get("Jaw", Channel::RotationX), c.expected, 1e-4f)
            << "t=" << c.t;
    }
}

TEST(AnimationClip, OscillatorFollowsItsSine) {
    AnimationClip clip;
    clip.length = 4;
    clip.wrapMode = WrapMode::Loop;
    // The value is offset + amplitude * sin(2 * PI * frequency * t + phase). A phase of PI / 2
    // turns the sine into a cosine, so t=0 gives 1 + 10 = 11, t=0.5 gives 1 and t=1 gives 1 - 10 =
    // -9.
    clip.AddOscillator("Tail", Channel::RotationY,
                       {.amplitude = 10, .frequency = 0.5f, .phase = Mathf::PI / 2, .offset = 1});
    struct Case {
        float t;
        float expected;
    };
    const Case cases[] = {{0, 11},   {0.5f, 1}, {1, -9},
                          {1.5f, 1}, {2, 11},   {1.0f / 3, 1 + 10 * std::cos(Mathf::PI / 3)}};
    for (const Case& c : cases) {
        EXPECT_NEAR(clip.Sample(c.t).Get("Tail", Channel::RotationY), c.expected, 1e-3f)
            << "t=" << c.t;
    }
}

TEST(AnimationClip, WrapModesMapPlayTimeToClipTime) {
    AnimationClip clip;
    clip.length = 2;
    clip.wrapMode = WrapMode::Loop;
    struct Case {
        WrapMode mode;
        float t;
        float expected;
    };
    // With a length of 2, PingPong runs back after the end, so 2.5 becomes 4 - 2.5 = 1.5, and a
    // full round takes 4, so 4.5 becomes 0.5. Loop takes the remainder: 5 becomes 1.
    const Case cases[] = {
        {WrapMode::Once, 3, 2},           {WrapMode::Once, -1, 0},
        {WrapMode::Loop, 2.5f, 0.5f},     {WrapMode::Loop, 5, 1},
        {WrapMode::PingPong, 2.5f, 1.5f}, {WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::ClampForever, 7, 2},   {WrapMode::Default, 2.5f, 0.5f},  // the clip's Loop
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(clip.WrapTime(c.t, c.mode), c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " t=" << c.t;
    }
}

TEST(AnimationClip, PoseLeavesUndrivenChannelsAtRest) {
    AnimationClip clip;
    clip.AddKeys("Jaw", Channel::ScaleY, {{0, 2}});
    Pose pose = clip.Sample(0);
    // One key on one channel makes one part entry; the pose holds no entry for parts that the clip
    // leaves alone.
    ASSERT_EQ(pose.size(), 1u);
    const PartPose* jaw = pose.Find("Jaw");
    ASSERT_NE(jaw, nullptr);
    EXPECT_TRUE(jaw->Drives(Channel::ScaleY));
    EXPECT_FALSE(jaw->Drives(Channel::ScaleX));
    EXPECT_EQ(jaw->scale(), Vector3(1, 2, 1));
    // Asking for a part that is not in the pose gives the channel's rest value: 1 for scale, 0 for
    // position.
    EXPECT_EQ(pose.Get("Tail", Channel::ScaleZ), 1.f);
    EXPECT_EQ(pose.Get("Tail", Channel::PositionX), 0.f);
}

TEST(AnimationClipFile, LoadsFromContentOnceWithWholePropertyTracks) {
    Content::SetRoot(TF_CONTENT_DIR);
    std::string error;
    Ref<AnimationClip> bite = AnimationClip::LoadAsset("shark_bite", error);
    ASSERT_TRUE(bite) << error;
    // A second load must give the very same object, not an equal copy.
    EXPECT_EQ(AnimationClip::LoadAsset("shark_bite", error), bite);
    EXPECT_FLOAT_EQ(bite->length, 0.6f);
    EXPECT_EQ(bite->wrapMode, WrapMode::Once);
    Pose pose = bite->Sample(0.1f);
    EXPECT_NEAR(pose.Get("Jaw", Channel::RotationX), 17.5f, 1e-3f);
    EXPECT_NEAR(pose.Get("Head", Channel::PositionZ), 0.15f, 1e-4f);
    EXPECT_TRUE(pose.Find("Head")->Drives(Channel::PositionX));
}

TEST(AnimationClipFile, MissingFileNamesTheClip) {
    std::string error;
    EXPECT_FALSE(AnimationClip::LoadAsset("no_such_clip", error));
    EXPECT_NE(error.find("no_such_clip"), std::string::npos) << error;
}

TEST(AnimationClipFile, MalformedDocumentsNameTheJsonPath) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // Each document breaks one rule. A whole property such as rotation needs three numbers per
    // key, so a lone 1 is reported at keys[0][1]. It also covers rotation.x, which is why the two
    // Jaw tracks collide on that channel.
    const Case cases[] = {
        {R"({"length": 1, "wrapMode": "Sometimes"})", "$.wrapMode"},
        {R"({"length": 1, "trax": []})", "$.trax: unknown key"},
        {R"({"length": 1, "tracks": [{"part": "Jaw", "property": "spin", "keys": [[0, 1]]}]})",
         "$.tracks[0].property"},
        {R"({"length": 1, "tracks": [{"part": "Jaw", "property": "rotation", "keys": [[0, 1]]}]})",
         "$.tracks[0].keys[0][1]"},
        {R"({"length": 1, "tracks": [{"part": "Jaw", "property": "rotation.x", "keys": [[0, 1]],
              "oscillator": {"amplitude": 1}}]})",
         "$.tracks[0]: a track has either"},
        {R"({"tracks": [{"part": "Tail", "property": "rotation.y",
              "oscillator": {"amplitude": 1}}]})",
         "missing \"length\""},
        {R"({"length": 0, "tracks": [{"part": "Jaw", "property": "rotation.x", "keys": [[0, 1]]}]})",
         "$.length"},
        {R"({"length": 1, "tracks": [{"part": "Jaw", "property": "rotation.x", "keys": [[0, 1]]},
              {"part": "Jaw", "property": "rotation", "keys": [[0, [1, 2, 3]]]}]})",
         "$.tracks[1]: a second track for Jaw rotation.x"},
        {R"({"length": 1, "tracks": [{"part": "Jaw", "property": "rotation.x", "keys": [[-1, 1]]}]})",
         "$.tracks[0].keys[0][0]"},
    };
    for (const Case& c : cases) {
        try {
            AnimationClip::FromJson(Json::parse(c.doc), "bad");
            ADD_FAILURE() << "accepted " << c.doc;
        } catch (const LoadError& e) {
            // Only a part of the message is compared, so its wording may change as long as the
            // path or phrase stays.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << e.what() << " (wanted " << c.expected << ")";
        }
    }
}

}  // namespace
