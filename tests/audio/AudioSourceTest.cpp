/*
 * Drives audio sources through whole engine frames and checks their play position, their voices in
 * the mixer and the level that comes out. Clips hold a constant level at a low sample rate, so the
 * expected times and peaks can be worked out by hand. Most tests share a fixture with one engine
 * and one source, and advance time by running frames. The last tests load clips and scenes from
 * content instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/Content.h"
#include "core/Core.h"
#include "scene/SceneLoader.h"

using namespace tf;

namespace {

// At 1000 samples a second a sample lasts one millisecond, so a frame of 0.1 s yields 100 samples.
constexpr int kRate = 1000;

// A constant-level clip, so that what the mixer makes of it shows its gain.
Ref<AudioClip> Level(const std::string& name, float seconds, float level = 0.5f) {
    return &AudioClip::Create(name, 1, kRate,
                              std::vector<float>(static_cast<size_t>(seconds * kRate), level));
}

// Keeps whatever the mixer gives it.
class Recorder : public StreamOutput {
public:
    Recorder() : StreamOutput(kRate, 1) {}
    std::vector<float> samples;
    // Takes the largest distance from zero, whichever the sign, and gives 0 when nothing was
    // recorded.
    float Peak() const {
        float peak = 0;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        return peak;
    }

protected:
    // Copies the block, since a span does not own the samples it points at.
    void Write(std::span<const float> block) override {
        samples.insert(samples.end(), block.begin(), block.end());
    }
};

// Gives each test a fresh engine and a half-second clip. The listener's volume and pause are
// static and outlive the engine, so they are reset both before and after a test; otherwise one
// test could silence the next.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioListener::SetVolume(1);
        AudioListener::pause = false;
        go = GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
        source->clip = Level("src_half_second", 0.5f);
    }
    void TearDown() override {
        AudioListener::SetVolume(1);
        AudioListener::pause = false;
    }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(dt);
        }
    }
    Mixer& mixer() { return engine.System<AudioSystem>().mixer(); }

    Engine engine;
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

// Six frames of 0.1 s pass the clip's 0.5 s, so the voice is gone and the time reads 0 again. When
// looping, twelve frames make 1.2 s, which is two full rounds and 0.2 s.
TEST_F(AudioSourceTest, ClipEndsAfterItsLengthUnlessItLoops) {
    source->Play();
    Run(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-3f);
    Run(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(mixer().VoiceCount(), 0u);

    source->loop = true;
    source->Play();
    Run(12);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachOther) {
    Ref<AudioClip> bang = Level("src_bang", 0.25f);
    source->Play();
    source->PlayOneShot(bang);
    Run(1);
    source->PlayOneShot(bang);
    // Three voices: the clip and two shots, the second shot started 0.1 s after the first.
    EXPECT_EQ(source->VoiceCount(), 3);
    source->Play();  // restarts the clip, leaves the shots
    EXPECT_EQ(source->VoiceCount(), 3);
    // The first shot has now run 0.3 s, past its 0.25 s, while the second stands at 0.2 s. One
    // frame later the second is over as well, and the restarted clip, at 0.3 s of 0.5 s, is the
    // one voice left.
    Run(2);
    EXPECT_EQ(source->VoiceCount(), 2) << "the first shot has ended";
    Run(1);
    EXPECT_EQ(source->VoiceCount(), 1);
    source->PlayOneShot(bang);
    // Stop ends the running shots together with the clip, unlike Play, which leaves them alone.
    source->Stop();
    EXPECT_EQ(source->VoiceCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlace) {
    source->Play();
    Run(2);
    source->Pause();
    Run(5);
    EXPECT_FALSE(source->isPlaying());
    // Five paused frames add nothing, so playback goes on from 0.2 s and reaches 0.3 s after one
    // more frame.
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    source->UnPause();
    Run(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
}

TEST_F(AudioSourceTest, RunsOnRealTimeAndHoldsForTheListenerPause) {
    // On game time two frames would move the clip by just 0.0002 s, so reading 0.2 s shows that
    // real time is used.
    Time::timeScale = 0.001f;
    source->Play();
    Run(2);
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f) << "the game's pause does not stop sound";
    AudioListener::pause = true;
    Run(2);
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    EXPECT_FALSE(source->isPlaying());
    // The listener stays paused here. The flag lets this one source through, and it goes on from
    // where it was held.
    source->ignoreListenerPause = true;
    Run(1);
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
}

TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesFallSilent) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    LogCapture cap;
    source->Play();
    // Both calls are refused, yet the log must hold a single line, so the warning is given once
    // and not per call.
    source->PlayOneShot(source->clip);
    EXPECT_EQ(source->VoiceCount(), 0);
    EXPECT_EQ(cap.Count("audio: Play: the audio source on \"Speaker\" is disabled or inactive"),
              1u);
    EXPECT_EQ(cap.Lines().size(), 1u) << "warned once";

    source->SetEnabled(true);
    source->playOnAwake = false;
    source->Play();
    Destroy(go);
    // Destroy takes effect at the end of a frame, so one must run before the mixer can be expected
    // to have dropped the voice.
    Run(1);
    EXPECT_EQ(mixer().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlaysOnAwakeWhenEnabled) {
    // Staged, so that the clip and loop flag are in place before the source wakes. Play on awake
    // is not set here, so the test also relies on it being on by default.
    GameObject* staged = engine.CreateStagedObject("Ambience");
    auto* ambience = staged->AddComponent<AudioSource>();
    ambience->clip = source->clip;
    ambience->loop = true;
    engine.Launch(*staged);
    EXPECT_TRUE(ambience->isPlaying());
    staged->SetActive(false);
    EXPECT_FALSE(ambience->isPlaying());
    // Activating the object again starts the clip without a call to Play.
    staged->SetActive(true);
    EXPECT_TRUE(ambience->isPlaying());
}

TEST_F(AudioSourceTest, VolumesAreClampedAndMultiplied) {
    struct Case {
        float sourceVolume;
        float listenerVolume;
        bool mute;
        float oneShotScale;  // 0: play the clip itself
        float expected;      // peak of a 0.5 clip
    };
    // Source and listener volume are each held to 0..1 before they are multiplied, so 2 counts as
    // 1 and -1 as 0. In the last case a clip of 0.5 at source volume 0.5 and shot scale 0.5 peaks
    // at 0.125.
    const Case cases[] = {
        {1, 1, false, 0, 0.5f},     {2, 1, false, 0, 0.5f}, {0.5f, 1, false, 0, 0.25f},
        {1, 0.5f, false, 0, 0.25f}, {1, 3, false, 0, 0.5f}, {-1, 1, false, 0, 0},
        {1, -2, false, 0, 0},       {1, 1, true, 0, 0},     {0.5f, 1, false, 0.5f, 0.125f},
    };
    for (const Case& c : cases) {
        auto out = std::make_unique<Recorder>();
        // The audio system takes ownership of the recorder, so this plain pointer is meant for the
        // current case only; the next case installs another output.
        Recorder* rec = out.get();
        engine.System<AudioSystem>().SetOutput(std::move(out));
        source->Stop();
        source->volume = c.sourceVolume;
        source->mute = c.mute;
        AudioListener::SetVolume(c.listenerVolume);
        EXPECT_GE(AudioListener::volume(), 0);
        EXPECT_LE(AudioListener::volume(), 1);
        if (c.oneShotScale > 0) {
            source->PlayOneShot(source->clip, c.oneShotScale);
        } else {
            source->Play();
        }
        engine.Frame(0.1f);
        // Without this check an empty recording would have a peak of 0 and pass the silent cases.
        ASSERT_EQ(rec->samples.size(), 100u);
        EXPECT_NEAR(rec->Peak(), c.expected, 1e-4f)
            << "source " << c.sourceVolume << " listener " << c.listenerVolume << " mute " << c.mute
            << " shot " << c.oneShotScale;
    }
}

// The source sits 4 units to the side with a minimum distance of 1, so its gain is 1 / 4 when
// fully spatial. A blend of 0.5 lies half-way between 1 and 0.25, giving 0.625, and a blend of 0
// ignores distance and pan altogether.
TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceAndPan) {
    GameObject* ears = GameObject::Create("Camera");
    ears->AddComponent<AudioListener>();
    go->transform().SetPosition({4, 0, 0});
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->Play();
    // Gain and pan are worked out from the source's current settings, so the same voice can be
    // asked again after each change without running a frame.
    const Voice& v = mixer().voices().front();
    EXPECT_NEAR(mixer().Gain(v), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer().Pan(v), 1, 1e-4f);
    source->spatialBlend = 0.5f;
    EXPECT_NEAR(mixer().Gain(v), 0.625f, 1e-4f);
    source->spatialBlend = 0;
    EXPECT_EQ(mixer().Gain(v), 1);
    EXPECT_EQ(mixer().Pan(v), 0);
}

TEST(AudioClipRegistry, ContentRecipeRendersOnceAndIsNotSilent) {
    Content::SetRoot(TF_CONTENT_DIR);
    std::string error;
    Ref<AudioClip> wood = AudioClip::LoadAsset("hit_wood", error);
    ASSERT_TRUE(wood) << error;
    // The name with its extension must lead to the clip already loaded under the short name.
    EXPECT_EQ(AudioClip::LoadAsset("hit_wood.json", error), wood);
    EXPECT_EQ(wood->channels, 1);
    EXPECT_EQ(wood->frequency, 22050);
    EXPECT_NEAR(wood->length(), 0.18f, 1e-3f);
    float peak = 0;
    for (float s : wood->data) {
        peak = std::max(peak, std::abs(s));
    }
    // The lower bound shows that the recipe made a sound, the upper one that it stays within full
    // scale.
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.f);

    EXPECT_FALSE(AudioClip::LoadAsset("no_such_sound", error));
    EXPECT_NE(error.find("no_such_sound"), std::string::npos) << error;
}

TEST(AudioSceneData, ASceneSourceWithPlayOnAwakeStartsWithTheScene) {
    Content::SetRoot(TF_CONTENT_DIR);
    Engine engine;
    Json doc = Json::parse(R"({"objects": [{"name": "Typing", "components": [
        {"type": "AudioSource", "clip": "typing", "volume": 0.5, "loop": true}]}]})");
    SceneLoader::Result r = SceneLoader::BuildScene(doc, "scenes/test.json");
    ASSERT_TRUE(r.ok()) << r.error;
    engine.Launch(*r.roots[0]);
    auto* source = r.roots[0]->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, AudioClip::Find("typing"));
    const OpInfo* stop = TypeOf<AudioSource>().FindOp("Stop");
    ASSERT_NE(stop, nullptr);
    // Calls Stop by name through the reflected type, as code without the C++ class would. An empty
    // string is the expected result of the call.
    EXPECT_EQ(stop->call(static_cast<Object*>(source), {}), "");
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
