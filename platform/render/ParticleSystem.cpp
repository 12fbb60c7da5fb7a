/*
 * Emits, moves and retires particles, then packs the living ones into floats for drawing. Play
 * resets the clock and starts emission; each Update runs Simulate, which fires bursts and steady
 * emission, advances the particles and applies the stop action once emission has ended and none
 * are left. Positions are kept in world or object space depending on worldSpace, and DrawData
 * brings both to world space. Random values come from a generator held by each system and seeded
 * before its first use.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <numbers>

#include "core/Core.h"
#include "render/EnabledList.h"

namespace tf {

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    TF_FIELD(t, time);
    TF_FIELD(t, count);
}
TF_REGISTER_RECORD(ParticleBurst)

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    TF_FIELD(t, playOnAwake);
    TF_FIELD(t, loop);
    TF_FIELD(t, duration);
    TF_FIELD(t, rateOverTime);
    TF_FIELD(t, bursts);
    TF_FIELD(t, startLifetime);
    TF_FIELD(t, lifetimeVariation);
    TF_FIELD(t, startSpeed);
    TF_FIELD(t, speedVariation);
    TF_FIELD(t, spread);
    TF_FIELD(t, shapeRadius);
    TF_FIELD(t, startSize);
    TF_FIELD(t, endSize);
    TF_FIELD(t, sizeVariation);
    TF_FIELD(t, startColor);
    TF_FIELD(t, endColor);
    TF_FIELD(t, gravity);
    TF_FIELD(t, drag);
    TF_FIELD(t, worldSpace);
    TF_FIELD(t, maxParticles);
    TF_FIELD(t, blend);
    TF_FIELD(t, stopAction);
    t.Op("Play", &ParticleSystem::Play);
    t.Op("Stop", &ParticleSystem::Stop);
    t.Op("Emit", &ParticleSystem::Emit);
}
TF_REGISTER(ParticleSystem)

namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnEnable() {
    EnabledList<ParticleSystem>::Add(this);
    // An effect switched on again (a hit effect shown once more) starts over.
    if (playOnAwake && !playing_) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    EnabledList<ParticleSystem>::Remove(this);
    // Clearing playing_ is what lets OnEnable start the effect afresh.
    playing_ = emitting_ = false;
    particles_.clear();
}

std::span<ParticleSystem* const> ParticleSystem::allSystems() {
    return EnabledList<ParticleSystem>::All();
}

void ParticleSystem::Seed() {
    // One draw from the engine's generator per system: a seeded run repeats,
    // and the particles do not shift the game's own random draws.
    rng_ = static_cast<uint32_t>(Random::Range(1, 0x7fffffff));
    seeded_ = true;
}

float ParticleSystem::Next01() {
    // xorshift32: cheap, and good enough for where a spark flies.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Varies value by up to the given fraction either way: value 2 with variation 0.25 gives 1.5 up to
// just under 2.5. It draws a number even when variation is 0.
float ParticleSystem::Spread(float value, float variation) {
    return value * (1 + variation * (Next01() * 2 - 1));
}

// Restarts the clock, bursts and emission debt, but particles still alive are kept.
void ParticleSystem::Play() {
    if (!seeded_) {
        Seed();
    }
    particles_.reserve(static_cast<size_t>(Capacity()));
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    playing_ = emitting_ = true;
}

// Living particles finish their lives; Simulate then applies the stop action.
void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Emit(int count) {
    // Emit can be called without Play, so it may be the first to need random numbers.
    if (!seeded_) {
        Seed();
    }
    // Cuts the request to the free room: with 95 of 100 alive, Emit(20) adds 5. A zero or negative
    // count adds none.
    count = std::min(count, Capacity() - particleCount());
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    if (particleCount() >= Capacity()) {
        return;
    }
    // A direction within the cone around the object's up axis.
    const float halfAngle = std::clamp(spread, 0.f, 180.f) * std::numbers::pi_v<float> / 180.f;
    // Drawing the cosine evenly spreads directions evenly over the cone's cap instead of crowding
    // them at the axis. With spread 60, a draw of 0.5 gives 1 - 0.5 * 0.5 = 0.75, about 41 degrees
    // off the axis.
    const float cosTheta = 1 - Next01() * (1 - std::cos(halfAngle));
    const float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
    const float phi = Next01() * 2 * std::numbers::pi_v<float>;
    Vector3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    Vector3 offset(Next01() * 2 - 1, Next01() * 2 - 1, Next01() * 2 - 1);
    offset *= shapeRadius;

    Particle p;
    // The floor keeps lifetime above zero, since DrawData divides by it.
    p.lifetime = std::max(Spread(startLifetime, lifetimeVariation), 0.001f);
    p.sizeScale = Spread(1, sizeVariation);
    const float speed = Spread(startSpeed, speedVariation);
    if (worldSpace) {
        const Transform& t = transform();
        // Placed in the world once at birth, so later movement of the object does not drag the
        // particle along.
        p.position = t.position() + t.rotation() * offset;
        p.velocity = t.rotation() * dir * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) {
        return;
    }
    if (emitting_) {
        const float end = time_ + dt;
        // Bursts must be listed by rising time: a later one at the front holds back those behind
        // it.
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end; ++nextBurst_) {
            Emit(bursts[nextBurst_].count);
        }
        // What cannot fit now is not owed later.
        const float room = static_cast<float>(Capacity() - particleCount());
        // Carries fractions between steps: at rate 10 and dt 0.016 each step adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12.
        emitDebt_ = std::clamp(emitDebt_ + rateOverTime * dt, 0.f, room + 1);
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        time_ = end;
        if (time_ >= duration) {
            if (loop && duration > 0) {
                // Keeps the overshoot so loops do not drift: 5.1 with duration 5 restarts at 0.1.
                // The bursts start over from the next step.
                time_ = std::fmod(time_, duration);
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    // Runs after emission, so particles born in this step already age and move by dt.
    Advance(dt);
    // Requiring playing_, and clearing it first, applies the stop action once per play; particles
    // from a bare Emit do not trigger it.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        switch (stopAction) {
            case ParticleStopAction::None:
                break;
            case ParticleStopAction::Disable:
                gameObject().SetActive(false);
                break;
            case ParticleStopAction::Destroy:
                tf::Destroy(&gameObject());
                break;
        }
    }
}

void ParticleSystem::Advance(float dt) {
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity. The floor at 0 stops a large step from
    // reversing it.
    const float keep = std::max(0.f, 1 - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter: the last takes the dead one's place.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put so that the particle moved into this slot is also advanced in
            // this step.
            continue;
        }
        // Gravity acts in the space the particles are stored in, so with worldSpace off it turns
        // with the object.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

// The returned span views drawData_, so the next call on this system overwrites it.
std::span<const float> ParticleSystem::DrawData() {
    drawData_.resize(particles_.size() * 8);
    const glm::mat4 toWorld = worldSpace ? glm::mat4(1) : transform().localToWorldMatrix();
    float* out = drawData_.data();
    for (const Particle& p : particles_) {
        // Runs from 0 at birth to below 1, as Advance removes particles that reach their lifetime.
        const float life = p.age / p.lifetime;
        const Vector3 at = worldSpace ? p.position : Vector3(toWorld * glm::vec4(p.position, 1));
        // The object's scale moves local positions through toWorld but does not change this size.
        const float size = (startSize + (endSize - startSize) * life) * p.sizeScale;
        const Color c = Lerp(startColor, endColor, life);
        *out++ = at.x;
        *out++ = at.y;
        *out++ = at.z;
        *out++ = size;
        *out++ = c.r;
        *out++ = c.g;
        *out++ = c.b;
        *out++ = c.a;
    }
    return drawData_;
}

}  // namespace tf
