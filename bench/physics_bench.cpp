// Character controller sweeps among many colliders, through the engine and
// on a bare Bullet world doing the same work.
//
// BM_CharacterSweeps/N: N controllers swim on their own circles, each calling
// Move once per frame, among 2,000 static colliders and 200 triggers; one
// 60 Hz engine frame (Update, the physics step when one is due, contact
// dispatch) per iteration.
// BM_BareBulletSweeps/N: the same layout, moves and steps issued straight to
// Bullet: the baseline for the engine's own cost.
// BM_BareBulletGrowingMap/N: the same on a map that grows with N (N / 1,000
// times the floor and the colliders), as the creature benchmarks' does.
// BM_CreatureFrame/N and BM_LoadCreatures/N (CreatureBenchmarks.h): the
// game's creatures in the same layout.
// BM_BayFrame/0 and /1: one 60 Hz frame of the bay map (content/scenes/Bay.json)
// with the first mission (/0) or free mode (/1) started and the shark
// swimming: every component's logic, the physics step and contacts, no
// drawing; the counters tell how many objects are live. The goal is at
// most twice BM_BareBulletSweeps/1000.
// GCC pairs the replaced operator new below with the library's deletes and
// warns; they match (malloc and free).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "BayStart.h"
#include "QuietLog.h"
#include "core/Content.h"
#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "input/Input.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/PhysicsWorld.h"
#include "physics/SphereCollider.h"
#include "player/BulletShotC.h"
#include "player/BulletStatusC.h"
#include "player/StatusC.h"
#include "render/Renderer.h"
#include "world/AiSwimC.h"
#include "world/MyPatrollingAIScript.h"
#include "world/PatrollingAiC.h"

// ---------------------------------------------------------------------------
// Allocation counting: the engine's and Bullet's heap use while timing.

namespace {
std::atomic<long long> gAllocations{0};
void* CountedBulletAlloc(size_t size) {
    ++gAllocations;
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}
// Bullet's allocations go through the counter from start-up on.
const bool gBulletCounted = (btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree), true);
}  // namespace

// The library's operator delete frees with free(), which suits malloc.
void* operator new(size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

using namespace tf;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kStatics = 2000;
constexpr int kTriggers = 200;
constexpr float kArea = 320;  // the square the layout spreads over
constexpr float kDepth = 14;
constexpr int kWarmupFrames = 60;
constexpr int kSchool = 10;

using bench::QuietLog;

// ---------------------------------------------------------------------------
// The layout, the same for both benchmarks.

struct Obstacle {
    int kind;  // 0 box, 1 sphere, 2 capsule
    Vector3 pos;
    Vector3 dims;  // box size; sphere x = radius; capsule x = radius, y = height
};
struct Swim {
    Vector3 start;
    float phase, turnRate, bobRate, speed;
    // The displacement for one frame: a slow circle with a gentle bob.
    Vector3 Motion(int frame) const {
        const float t = static_cast<float>(frame) * kFrame;
        const float a = phase + turnRate * t;
        return Vector3(std::cos(a), 0.3f * std::sin(bobRate * t), std::sin(a)) * speed * kFrame;
    }
};
struct Layout {
    std::vector<Obstacle> statics;
    std::vector<Obstacle> triggers;
    std::vector<Swim> swimmers;
};

// worldScale > 1 grows the map and its colliders with it (worldScale times
// the colliders on worldScale times the floor), for runs that compare
// sizes at the same density.
Layout MakeLayout(int swimmers, float worldScale = 1) {
    std::mt19937 rng(20240607);
    const float area = kArea * std::sqrt(worldScale);
    const int statics = static_cast<int>(static_cast<float>(kStatics) * worldScale);
    const int triggers = static_cast<int>(static_cast<float>(kTriggers) * worldScale);
    std::uniform_real_distribution<float> x(-area / 2, area / 2), y(0, kDepth), size(1, 4),
        unit(0, 1);
    Layout l;
    for (int i = 0; i < statics; ++i) {
        const int kind = i % 5 < 3 ? 0 : (i % 5 == 3 ? 1 : 2);
        Vector3 dims = kind == 0   ? Vector3(size(rng), size(rng), size(rng))
                       : kind == 1 ? Vector3(size(rng) * 0.5f, 0, 0)
                                   : Vector3(size(rng) * 0.3f, size(rng) + 1, 0);
        l.statics.push_back({kind, {x(rng), y(rng), x(rng)}, dims});
    }
    for (int i = 0; i < triggers; ++i) {
        const float s = 6 + unit(rng) * 6;
        l.triggers.push_back({0, {x(rng), y(rng), x(rng)}, {s, s, s}});
    }
    // Controllers swim in schools of ten, a column two wide and five deep
    // that keeps formation, each school circling in its own cell of the map:
    // every controller meets the same density of colliders and triggers
    // whatever N is, and schools do not run into each other.
    const int schools = (swimmers + kSchool - 1) / kSchool;
    const int grid = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(schools))));
    const float cell = area / static_cast<float>(grid);
    for (int i = 0; i < schools; ++i) {
        const Vector3 centre(-area / 2 + (static_cast<float>(i % grid) + 0.5f) * cell, 0,
                             -area / 2 + (static_cast<float>(i / grid) + 0.5f) * cell);
        const float phase = unit(rng) * 6.28f;
        const float turnRate = 0.5f + unit(rng) * 0.3f;  // circles of 2.5 to 4 units
        const float bobRate = 0.5f + unit(rng);
        const float speed = 2;
        for (int k = 0; k < kSchool && static_cast<int>(l.swimmers.size()) < swimmers; ++k) {
            const Vector3 place = centre + Vector3(static_cast<float>(k % 2) * 2.2f - 1.1f,
                                                   1.5f + static_cast<float>(k / 2) * 2.5f, 0);
            l.swimmers.push_back({place, phase, turnRate, bobRate, speed});
        }
    }
    return l;
}

void Counters(benchmark::State& state, long long allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---------------------------------------------------------------------------
// Through the engine.

class Swimmer : public Behaviour {
public:
    const Swim* swim = nullptr;
    CharacterController* controller = nullptr;
    static inline int frame = 0;
    void Update() override { controller->Move(swim->Motion(frame)); }
};

// Counts what the triggers report, as game code would listen.
class Listener : public Behaviour {
public:
    static inline long long calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
};

// The layout's static colliders, through the engine.
void AddStatics(const Layout& layout) {
    for (const Obstacle& o : layout.statics) {
        GameObject* go = GameObject::Create("Rock");
        go->transform().SetLocalPosition(o.pos);
        if (o.kind == 0) {
            go->AddComponent<BoxCollider>()->size = o.dims;
        } else if (o.kind == 1) {
            go->AddComponent<SphereCollider>()->radius = o.dims.x;
        } else {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius = o.dims.x;
            c->height = o.dims.y;
        }
    }
}

void BM_CharacterSweeps(benchmark::State& state) {
    QuietLog quiet;
    const Layout layout = MakeLayout(static_cast<int>(state.range(0)));
    Engine engine;
    AddStatics(layout);
    for (const Obstacle& o : layout.triggers) {
        GameObject* go = GameObject::Create("Zone");
        go->transform().SetLocalPosition(o.pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = o.dims;
        box->isTrigger = true;
        go->AddComponent<Listener>();
    }
    for (const Swim& s : layout.swimmers) {
        GameObject* go = GameObject::Create("Fish");
        go->transform().SetLocalPosition(s.start);
        auto* swimmer = go->AddComponent<Swimmer>();
        swimmer->swim = &s;
        swimmer->controller = go->AddComponent<CharacterController>();
    }
    Swimmer::frame = 0;
    for (int i = 0; i < kWarmupFrames; ++i, ++Swimmer::frame) {
        engine.Frame(kFrame);
    }
    const long long before = gAllocations.load();
    for (auto _ : state) {
        engine.Frame(kFrame);
        ++Swimmer::frame;
    }
    Counters(state, gAllocations.load() - before);
    state.counters["pairs"] = static_cast<double>(engine.System<PhysicsWorld>().contactPairCount());
}
BENCHMARK(BM_CharacterSweeps)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The same on a bare Bullet world: the same world set-up and broadphase
// groups, the same sweep, slide and push-out per move, the same steps.

class BareWorld {
public:
    explicit BareWorld(const Layout& layout) {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
        broadphase_ = std::make_unique<btDbvtBroadphase>();
        solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
        world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                           solver_.get(), config_.get());
        world_->setForceUpdateAllAabbs(false);
        for (const Obstacle& o : layout.statics) {
            std::unique_ptr<btCollisionShape> shape;
            if (o.kind == 0) {
                auto box =
                    std::make_unique<btBoxShape>(btVector3(o.dims.x, o.dims.y, o.dims.z) * 0.5f);
                box->setMargin(
                    std::min(0.04f, 0.1f * std::min(o.dims.x, std::min(o.dims.y, o.dims.z))));
                shape = std::move(box);
            } else if (o.kind == 1) {
                shape = std::make_unique<btSphereShape>(o.dims.x);
            } else {
                shape = std::make_unique<btCapsuleShape>(o.dims.x, o.dims.y - 2 * o.dims.x);
            }
            Add(std::move(shape), o.pos, btCollisionObject::CF_STATIC_OBJECT, kStatic,
                kKinematicTrigger | kDynamic | kDynamicTrigger, ISLAND_SLEEPING);
        }
        for (const Obstacle& o : layout.triggers) {
            Add(std::make_unique<btBoxShape>(btVector3(o.dims.x, o.dims.y, o.dims.z) * 0.5f), o.pos,
                btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                kStaticTrigger, kKinematic | kKinematicTrigger | kDynamic | kDynamicTrigger,
                ISLAND_SLEEPING);
        }
        sweepShape_ = std::make_unique<btCapsuleShape>(kRadius + kSkin, 1.f);
        for (const Swim& s : layout.swimmers) {
            capsules_.push_back(Add(std::make_unique<btCapsuleShape>(kRadius, 1.f), s.start,
                                    btCollisionObject::CF_KINEMATIC_OBJECT, kKinematic,
                                    kStaticTrigger | kKinematicTrigger | kDynamic | kDynamicTrigger,
                                    DISABLE_DEACTIVATION));
            positions_.push_back(s.start);
        }
    }
    ~BareWorld() {
        for (auto& o : objects_) {
            world_->removeCollisionObject(o.get());
        }
    }

    void Frame(const Layout& layout, int frame) {
        for (size_t i = 0; i < capsules_.size(); ++i) {
            Move(i, layout.swimmers[i].Motion(frame));
        }
        accumulator_ += kFrame;
        while (accumulator_ + 1e-7 >= 0.02) {
            accumulator_ -= 0.02;
            world_->stepSimulation(0.02f, 0, 0.02f);
        }
    }

private:
    enum : int {
        kStatic = 1,
        kStaticTrigger = 2,
        kKinematic = 4,
        kKinematicTrigger = 8,
        kDynamic = 16,
        kDynamicTrigger = 32,
        kSolids = kStatic | kKinematic | kDynamic,
    };
    static constexpr float kRadius = 0.5f, kSkin = 0.08f;

    btCollisionObject* Add(std::unique_ptr<btCollisionShape> shape, Vector3 pos, int flags,
                           int group, int mask, int activation) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        obj->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(pos.x, pos.y, pos.z)));
        obj->setCollisionFlags(flags);
        world_->addCollisionObject(obj.get(), group, mask);
        obj->forceActivationState(activation);
        shapes_.push_back(std::move(shape));
        objects_.push_back(std::move(obj));
        return objects_.back().get();
    }

    struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        const btCollisionObject* self;
        Sweep(const btCollisionObject* s, const btVector3& a, const btVector3& b)
            : ClosestConvexResultCallback(a, b), self(s) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return (proxy->m_collisionFilterGroup & kSolids) && proxy->m_clientObject != self;
        }
    };
    struct Overlap : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self;
        float deepest = -1e-4f;
        btVector3 push{0, 0, 0};
        explicit Overlap(const btCollisionObject* s) : self(s) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return (proxy->m_collisionFilterGroup & kSolids) && proxy->m_clientObject != self;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() < deepest) {
                deepest = cp.getDistance();
                push =
                    w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
            return 0;
        }
    };

    void Move(size_t i, Vector3 motion) {
        btCollisionObject* self = capsules_[i];
        Vector3 pos = positions_[i];
        Vector3 remaining = motion;
        Vector3 lastNormal{0, 0, 0};
        bool hadPlane = false;
        btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
        for (int iter = 0; iter < 4; ++iter) {
            const float len = glm::length(remaining);
            if (len < 1e-5f) {
                break;
            }
            const Vector3 dir = remaining / len;
            from.setOrigin(btVector3(pos.x, pos.y, pos.z));
            const Vector3 end = pos + remaining;
            to.setOrigin(btVector3(end.x, end.y, end.z));
            Sweep sweep(self, from.getOrigin(), to.getOrigin());
            world_->convexSweepTest(sweepShape_.get(), from, to, sweep, 0);
            if (!sweep.hasHit()) {
                pos = end;
                break;
            }
            const btVector3& bn = sweep.m_hitNormalWorld;
            Vector3 n = Vec3::Normalized(Vector3(bn.x(), bn.y(), bn.z()));
            if (Vec3::Dot(n, dir) > 0) {
                n = -n;
            }
            const float step = std::max(
                0.f, len * sweep.m_closestHitFraction - 1e-4f / std::max(-Vec3::Dot(dir, n), 0.1f));
            pos += dir * step;
            remaining = Vec3::ProjectOnPlane(dir * (len - step), n);
            if (hadPlane && Vec3::Dot(lastNormal, n) < 0.999f) {
                const Vector3 crease = Vec3::Cross(lastNormal, n);
                if (glm::length2(crease) > 1e-8f) {
                    const Vector3 c = glm::normalize(crease);
                    remaining = c * Vec3::Dot(remaining, c);
                }
            }
            lastNormal = n;
            hadPlane = true;
            if (Vec3::Dot(remaining, motion) <= 0) {
                break;
            }
        }
        for (int pass = 0; pass < 3; ++pass) {
            self->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(pos.x, pos.y, pos.z)));
            Overlap overlap(self);
            world_->contactTest(self, overlap);
            if (overlap.deepest >= -1e-4f) {
                break;
            }
            pos += Vector3(overlap.push.x(), overlap.push.y(), overlap.push.z()) *
                   (-overlap.deepest + 1e-4f);
        }
        self->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(pos.x, pos.y, pos.z)));
        world_->updateSingleAabb(self);
        positions_[i] = pos;
    }

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::unique_ptr<btCapsuleShape> sweepShape_;
    std::vector<btCollisionObject*> capsules_;
    std::vector<Vector3> positions_;
    double accumulator_ = 0;
};

// Frames of a bare Bullet world on the given layout, warmed up first.
void RunBareWorld(benchmark::State& state, const Layout& layout) {
    BareWorld world(layout);
    int frame = 0;
    for (; frame < kWarmupFrames; ++frame) {
        world.Frame(layout, frame);
    }
    const long long before = gAllocations.load();
    for (auto _ : state) {
        world.Frame(layout, frame++);
    }
    Counters(state, gAllocations.load() - before);
}

void BM_BareBulletSweeps(benchmark::State& state) {
    RunBareWorld(state, MakeLayout(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BareBulletSweeps)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same on the creature benchmarks' map, which grows with N: Bullet's own
// cost at a constant density, the baseline for BM_CreatureFrame's ratio.
void BM_BareBulletGrowingMap(benchmark::State& state) {
    const int swimmers = static_cast<int>(state.range(0));
    RunBareWorld(state, MakeLayout(swimmers, static_cast<float>(swimmers) / 1000.f));
}
BENCHMARK(BM_BareBulletGrowingMap)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

#include "CreatureBenchmarks.h"

void BM_BayFrame(benchmark::State& state) {
    TempFolder data("tidefang-bay-bench");
    DataFolder::SetOverride(data.Path());
    Content::SetRoot(TF_CONTENT_DIR);
    {
        Engine engine;
        Renderer::drawEveryFrame = false;
        PlayerPrefs::SetInt("FreeMode", static_cast<int>(state.range(0)));
        if (std::string error = bench::StartBayMission(engine); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        Input::SetAxisOverride("Vertical", 1);
        for (int i = 0; i < kWarmupFrames; ++i) {
            engine.Frame(1 / 60.f);
        }
        GameObject* shark = engine.FindByPath("Shark");
        const Vector3 from = shark ? shark->transform().position() : Vector3{};
        const long long before = gAllocations.load();
        for (auto _ : state) {
            engine.Frame(1 / 60.f);
        }
        if (!shark || glm::length(shark->transform().position() - from) < 0.05f) {
            state.SkipWithError("the shark did not swim: the mission is not being played");
        }
        state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) /
                                             static_cast<double>(state.iterations());
        state.counters["live_objects"] = static_cast<double>(
            std::count_if(engine.Objects().begin(), engine.Objects().end(),
                          [](const auto& go) { return go->activeInHierarchy(); }));
        Input::ClearAxisOverride("Vertical");
        PlayerPrefs::Close();
    }
    DataFolder::Reset();
}
BENCHMARK(BM_BayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
