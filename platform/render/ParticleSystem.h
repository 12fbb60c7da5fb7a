#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Reflection.h"

namespace tf {

// What a system does once it has stopped and its last particle is gone.
enum class ParticleStopAction { None, Disable, Destroy };
TF_ENUM_NAMES(ParticleStopAction, "None", "Disable", "Destroy")

enum class ParticleBlend { Alpha, Additive };
TF_ENUM_NAMES(ParticleBlend, "Alpha", "Additive")

// A number of particles emitted at once, time seconds into each cycle.
struct ParticleBurst {
    TF_RECORD(ParticleBurst)

    float time = 0;
    int count = 10;
};

// One live particle. Positions are in world space, or in the object's space
// when the system simulates locally.
struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float sizeScale = 1;  // this particle's share of the size over life
};

// Fire, smoke, sparks, bubbles: camera-facing soft quads emitted from this
// object at a rate and in bursts, each living a while, moving at a start
// speed within a cone around the object's up axis, pulled by gravity, its
// size and colour blending from start to end over its life. Live particles
// never pass maxParticles. All the particles of a system are one instanced
// draw. Headless runs simulate the same particles without drawing; each
// system draws its randomness from a generator seeded once from the
// engine's, so a seeded run repeats exactly.
class ParticleSystem : public Behaviour {
public:
    TF_COMPONENT(ParticleSystem, Behaviour)

    bool playOnAwake = true;
    bool loop = true;
    float duration = 1;       // seconds of one emission cycle
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float startLifetime = 1;
    float lifetimeVariation = 0;  // lifetimes spread by +-this share
    float startSpeed = 2;
    float speedVariation = 0;  // speeds spread by +-this share
    float spread = 25;         // cone half-angle in degrees around up (180: every way)
    float shapeRadius = 0;     // particles start within this sphere
    float startSize = 0.5f;
    float endSize = 0.5f;
    float sizeVariation = 0;  // sizes spread by +-this share
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    Vector3 gravity{0, 0, 0};  // acceleration, world units per second squared
    float drag = 0;            // share of velocity lost per second
    bool worldSpace = true;    // particles stay where emitted when the object moves
    int maxParticles = 100;    // kept within kParticleLimit

    // No system holds more than this, whatever its settings say.
    static constexpr int kParticleLimit = 100000;
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts (again) from the beginning of a cycle.
    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    // Emits count particles now (within the cap).
    void Emit(int count);
    // Advances by dt seconds: emission, motion, ageing, the stop action.
    void Simulate(float dt);
    void Clear() { particles_.clear(); }

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    std::span<const Particle> particles() const { return particles_; }

    // Per live particle, for the renderer: world position and size, then
    // colour (8 floats). Filled into a buffer kept between frames.
    std::span<const float> DrawData();

    // Systems on active objects that are enabled.
    static std::span<ParticleSystem* const> allSystems();

private:
    void EmitOne();
    int Capacity() const { return std::clamp(maxParticles, 0, kParticleLimit); }
    void Advance(float dt);
    float Spread(float value, float variation);
    float Next01();
    void Seed();

    std::vector<Particle> particles_;
    std::vector<float> drawData_;
    float time_ = 0;  // into the current cycle
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    uint32_t rng_ = 1;
};

}  // namespace tf
