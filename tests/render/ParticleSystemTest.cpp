/*
 * Runs particle systems through whole engine frames and checks their counts, lifetimes, motion,
 * colours and draw calls. Each test has an Engine before it creates objects, either its own or the
 * one from the render fixture, and moves time on in steps of 1/60 s, so the expected counts can be
 * worked out beforehand. Where positions or pixels matter, the random state is seeded before the
 * effect is created.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderFixture.h"
#include "core/Content.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"
#include "scene/SceneLoader.h"

using namespace tf;

namespace {

// The component belongs to its object, so the reference must not be used once that object has been
// destroyed.
ParticleSystem& System(const char* name = "Effect") {
    return *GameObject::Create(name)->AddComponent<ParticleSystem>();
}

// A failed load is recorded but does not stop the test, so callers must check for null before
// using the result.
GameObject* Effect(const std::string& name) {
    std::string error;
    GameObject* prefab = Prefabs::Load("prefabs/effects/" + name + ".json", error);
    EXPECT_EQ(error, "");
    return prefab ? Instantiate(*prefab) : nullptr;
}

void Advance(Engine& engine, float seconds) {
    // Adding 0.5 rounds to the nearest frame. Plain truncation could lose one when the product
    // falls just short of a whole number. 0.05 s gives 3 frames and 0.4 s gives 24.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1 / 60.f);
    }
}

TEST(ParticleSystem, AOneShotBurstRemovesItsObjectAfterItsLastParticle) {
    Engine engine;
    ParticleSystem& p = System();
    p.loop = false;
    p.duration = 0.1f;
    p.rateOverTime = 0;
    p.bursts = {{0, 20}};
    p.startLifetime = 0.5f;
    p.stopAction = ParticleStopAction::Destroy;
    // This handle turns false when the object is destroyed, so the end of the test can ask it
    // instead of touching p.
    Ref<GameObject> effect = &p.gameObject();
    Advance(engine, 0.05f);
    EXPECT_EQ(p.particleCount(), 20);
    Advance(engine, 0.4f);
    // At 0.45 s the duration of 0.1 s is long over, but the particles live until 0.5 s, and the
    // object has to wait for them.
    EXPECT_TRUE(effect);
    EXPECT_EQ(p.particleCount(), 20);
    Advance(engine, 0.1f);
    // Now at 0.55 s, past the last particle's life.
    EXPECT_FALSE(effect);
}

TEST(ParticleSystem, TheLiveCountKeepsToTheCapAndARateKeepsRateTimesLifetime) {
    struct Case {
        float rate;
        float lifetime;
        int cap;
        int expected;
    };
    // 40 a second living 1.5 s settle at 60, well under the cap. 1000 a second living 2 s would
    // settle at 2000, so the cap of 50 holds them.
    for (const Case& c : {Case{40, 1.5f, 500, 60}, Case{1000, 2, 50, 50}}) {
        SCOPED_TRACE(c.rate);
        Engine engine;
        ParticleSystem& p = System();
        p.rateOverTime = c.rate;
        p.startLifetime = c.lifetime;
        p.maxParticles = c.cap;
        int most = 0;
        // 300 frames are 5 s, more than twice the longest lifetime, so births and deaths have come
        // into balance by the end.
        for (int frame = 0; frame < 300; ++frame) {
            engine.Frame(1 / 60.f);
            most = std::max(most, p.particleCount());
        }
        EXPECT_LE(most, c.cap);
        EXPECT_NEAR(p.particleCount(), c.expected, c.expected * 0.05 + 1);
        EXPECT_TRUE(p.isPlaying());
    }
    // Settings beyond reason stay within the engine's own limit.
    Engine engine;
    ParticleSystem& wild = System();
    wild.maxParticles = 2000000000;
    // One frame at this rate asks for far more particles than an int can hold, so the amount has
    // to be limited before it is converted.
    wild.rateOverTime = 1e30f;
    wild.bursts = {{0, 2000000000}};
    engine.Frame(1 / 60.f);
    EXPECT_EQ(wild.particleCount(), ParticleSystem::kParticleLimit);
}

TEST(ParticleSystem, GravitySizeAndColourOverLifeAndASeededRunRepeats) {
    std::vector<float> runs[2];
    for (auto& data : runs) {
        Engine engine;
        // Seeded afresh in both runs; otherwise the second would carry on from where the first
        // left the sequence and scatter differently.
        Random::InitState(42);
        ParticleSystem& p = System();
        p.rateOverTime = 0;
        p.bursts = {{0, 5}};
        p.startSpeed = 0;
        p.shapeRadius = 1;
        p.gravity = {0, -10, 0};
        p.startLifetime = 2;
        p.startSize = 1;
        p.endSize = 3;
        p.startColor = {1, 0, 0, 1};
        p.endColor = {0, 0, 1, 0};
        Advance(engine, 1.0f);
        ASSERT_EQ(p.particleCount(), 5);
        for (const Particle& particle : p.particles()) {
            // The start speed is 0, so the velocity comes from gravity alone.
            EXPECT_NEAR(particle.velocity.y, -10 * particle.age, 1e-3f);
            // One second of falling at 10 covers about 5, so even a particle that starts 1 higher
            // ends near -4.
            EXPECT_LT(particle.position.y, -3);
        }
        const auto d = p.DrawData();
        // Copied out because the engine and its particles are gone before the two runs are
        // compared.
        data.assign(d.begin(), d.end());
        // Half-way through its life: half-way in size and colour.
        EXPECT_NEAR(d[3], 2, 0.05f);
        // Value 3 of a particle is its size, here 1 + (3 - 1) / 2 = 2. Red falls from 1 to 0 in
        // value 4 while blue rises from 0 to 1 in value 6.
        EXPECT_NEAR(d[4], 0.5f, 0.02f);
        EXPECT_NEAR(d[6], 0.5f, 0.02f);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(ParticleSystem, EveryEffectPrefabLoadsAndPlays) {
    for (const char* name :
         {"Fire", "Smoke", "Explosion", "Splash", "Bubbles", "BloodCloud", "DebrisDust"}) {
        SCOPED_TRACE(name);
        Engine engine;
        GameObject* effect = Effect(name);
        ASSERT_TRUE(effect);
        Advance(engine, 0.2f);
        auto* p = effect->GetComponent<ParticleSystem>();
        ASSERT_TRUE(p);
        EXPECT_GT(p->particleCount(), 0);
    }
}

using ParticlePicture = test::RenderFixture;

TEST_F(ParticlePicture, FireBurnsInWarmColoursAndEachSystemIsOneDraw) {
    Random::InitState(7);
    Camera* camera = MakeCamera({0, 1.2f, -3.5f});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.05f, 0.1f, 0.2f, 1};
    GameObject* fire = Effect("Fire");
    ASSERT_TRUE(fire);
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1 / 60.f);
    }
    std::string error;
    auto image = CaptureScreen(error);
    ASSERT_TRUE(image) << error;
    int warm = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const Color c = image->GetPixel(x, y);
            // Red must lead green, and green must lead blue by more than 0.1. The bluish
            // background fails this, so only the fire is counted.
            warm += (c.r > 0.6f && c.r > c.g && c.g > c.b + 0.1f) ? 1 : 0;
        }
    }
    const Vector3 at = camera->WorldToScreenPoint({0, 0.4f, 0});
    const Color base = image->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(base.r, 0.6f) << base.r << " " << base.g << " " << base.b;
    EXPECT_GT(base.r, base.b + 0.3f);
    // More than 1% of the picture has to be warm.
    EXPECT_GT(warm, image->width * image->height / 100) << "where it burns";

    // Twenty effects burning (the fire and its smoke are two systems, then 19
    // streams of bubbles): one draw each, and nothing else in this view.
    for (int i = 1; i < 20; ++i) {
        GameObject* more = Effect("Bubbles");
        // Five to a row: the first stream stands at x = -1, z = 0 and the last at x = 2, z = 3.
        more->transform().SetPosition(
            {static_cast<float>(i % 5) - 2, 0, static_cast<float>(i / 5)});
    }
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1 / 60.f);
    }
    // Kept in a local because the next frame replaces the renderer's figures, and the difference
    // below needs both.
    const int drawCalls = Renderer::lastFrame().drawCalls;
    EXPECT_EQ(drawCalls, 21);
    fire->SetActive(false);
    engine.Frame(1 / 60.f);
    // Switching off the fire must remove the draws of both its systems, the flames and the smoke.
    EXPECT_EQ(drawCalls - Renderer::lastFrame().drawCalls, 2);
    RecordProperty("particleDrawCallsFor20Effects", drawCalls);
}

}  // namespace
