/*
 * Renders sound recipes from JSON text into samples and checks their length, level and
 * repeatability. Since exact waveforms would be brittle, most tests measure properties such as the
 * loudness or the level at a chosen moment. Recipes that break a rule must throw a LoadError whose
 * text names the place in the JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/SoundRecipe.h"

using namespace tf;

namespace {

RenderedSound Render(const char* doc) {
    return RenderSoundRecipe(Json::parse(doc));
}

// The root of the mean square, a measure of loudness that a single spike barely moves. The sum is
// kept in double to limit rounding over many samples, and an empty sound gives 0 instead of a
// division by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
    }
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(SoundRecipe, LayersAddUpToTheExpectedLength) {
    struct Case {
        const char* doc;
        float seconds;
    };
    // A mix lasts until its last layer ends: 0.2 + 0.1 = 0.3. In a sequence, start is a gap after
    // the previous part: 0.1 + 0.05 + 0.2 = 0.35. A duration on the outer sound cuts it, so a
    // layer of 1 s becomes 0.1 s.
    const Case cases[] = {
        {R"({"tone": 440, "duration": 0.25})", 0.25f},
        {R"({"mix": [{"tone": 440, "duration": 0.1}, {"noise": {}, "duration": 0.1, "start": 0.2}]})",
         0.3f},
        {R"({"sequence": [{"tone": 440, "duration": 0.1},
                          {"tone": 660, "duration": 0.2, "start": 0.05}]})",
         0.35f},
        {R"({"mix": [{"tone": 440, "duration": 1}], "duration": 0.1})", 0.1f},
        {R"({"sampleRate": 8000, "sequence": [{"mix": [{"tone": 300, "duration": 0.2}]},
                                              {"noise": {"seed": 2}, "duration": 0.3}]})",
         0.5f},
    };
    for (const Case& c : cases) {
        RenderedSound s = Render(c.doc);
        EXPECT_NEAR(static_cast<float>(s.samples.size()) / s.sampleRate, c.seconds, 1e-3f) << c.doc;
        EXPECT_GT(Rms(s.samples), 0.05f) << c.doc;
        EXPECT_TRUE(std::all_of(s.samples.begin(), s.samples.end(), [](float v) {
            return v >= -1 && v <= 1;
        })) << c.doc;
    }
}

TEST(SoundRecipe, EnvelopeShapesTheLevel) {
    // A square wave sits at full level on either side of zero, so the absolute value of a sample
    // is the envelope itself. Decay falls from 1 to 0.5 between 0.1 and 0.2 s, giving 0.75 at 0.15
    // s. Release fills the last 0.2 s, so at 0.9 s half of the sustain is left: 0.25.
    RenderedSound s = Render(R"({"tone": {"frequency": 50, "shape": "square"}, "duration": 1,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}})");
    // Picks the sample by rounding down, so t must stay below the duration.
    auto at = [&](float t) { return std::abs(s.samples[static_cast<size_t>(t * s.sampleRate)]); };
    EXPECT_NEAR(at(0.05f), 0.5f, 0.01f);   // half-way up the attack
    EXPECT_NEAR(at(0.15f), 0.75f, 0.01f);  // half-way down the decay
    EXPECT_NEAR(at(0.5f), 0.5f, 0.01f);    // sustain
    EXPECT_NEAR(at(0.9f), 0.25f, 0.01f);   // half-way through the release
    EXPECT_LT(std::abs(s.samples.back()), 0.01f);
}

TEST(SoundRecipe, LowPassTakesTheEdgeOff) {
    RenderedSound raw =
        Render(R"({"tone": {"frequency": 4000, "shape": "square"}, "duration": 0.2})");
    RenderedSound soft = Render(
        R"({"tone": {"frequency": 4000, "shape": "square"}, "duration": 0.2, "lowpass": 200})");
    // The tone lies at twenty times the filter's cutoff, so less than a fifth of its level may
    // remain.
    EXPECT_LT(Rms(soft.samples), 0.2f * Rms(raw.samples));
}

TEST(SoundRecipe, NoiseDependsOnlyOnItsSeed) {
    const char* a = R"({"noise": {"seed": 4}, "duration": 0.05})";
    // Exact equality is right for floats here, because the same seed must repeat the same steps.
    // The next line makes sure that the seed is used at all.
    EXPECT_EQ(Render(a).samples, Render(a).samples);
    EXPECT_NE(Render(a).samples, Render(R"({"noise": {"seed": 5}, "duration": 0.05})").samples);
}

TEST(SoundRecipe, MalformedRecipesNameTheJsonPath) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // Limits apply both to one part and to the finished sound: 31 s is refused at that part's
    // duration, while a layer of 1 s starting at 29.5 s is fine by itself but ends at 30.5 s, past
    // the limit of 30.
    const Case cases[] = {
        {R"({"tone": 440})", "$: missing \"duration\""},
        {R"({"tone": {"frequency": 440, "shape": "wobble"}, "duration": 1})", "$.tone.shape"},
        {R"({"mix": [{"tone": 440}]})", "$.mix[0]: missing \"duration\""},
        {R"({"sequence": [{"tone": 440, "duration": 31}]})", "$.sequence[0].duration"},
        {R"({"tone": 440, "noise": {}, "duration": 1})", "one of tone, noise, mix or sequence"},
        {R"({"sampleRate": 100, "tone": 440, "duration": 1})", "$.sampleRate"},
        {R"({"mix": [{"tone": 440, "duration": 1, "start": 29.5}]})", "more than 30 seconds"},
        {R"({"tone": 440, "duration": 1, "volume": 1})", "$.volume: unknown key"},
        {R"({"tone": 20000, "duration": 1})", "$.tone"},
        {R"({"mix": []})", "the sound is empty"},
        {R"([1, 2])", "expected a sound object"},
    };
    for (const Case& c : cases) {
        try {
            Render(c.doc);
            ADD_FAILURE() << "accepted " << c.doc;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << e.what() << " (wanted " << c.expected << ")";
        }
    }
}

}  // namespace
