// What the living world costs per frame.
//
// BM_SpawnerCensus/N: one census of the wave spawner (ten creatures carrying
// its tag) among N unrelated objects; the goal is a cost that does not grow
// with N (1,000 vs 10,000 within 1.5x).
// BM_Particles/N: one update of N live particles in one system; the goal for
// 10,000 is under a tenth of one frame of BM_CreatureFrame/1000.
// BM_CreatureFrame/N: one engine frame of N wandering fish (controller, motor
// and wandering AI, from the fish prefab).
#include <benchmark/benchmark.h>

#include <string>

#include "QuietLog.h"
#include "core/Core.h"
#include "render/ParticleSystem.h"
#include "scene/SceneLoader.h"
#include "world/SpawnSystem.h"

using namespace tf;

namespace {

using bench::QuietLog;

void BM_SpawnerCensus(benchmark::State& state) {
    QuietLog quiet;
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject::Create("Rock")->SetTag(i % 3 == 0 ? "Props" : "Untagged");
    }
    for (int i = 0; i < 10; ++i) {
        GameObject::Create("Fish")->SetTag("Fish");
    }
    GameObject* go = GameObject::Create("Spawner");
    go->SetActive(false);  // counted by hand, no runs
    auto* spawner = go->AddComponent<SpawnSystem>();
    spawner->SpawnerTag = "Fish";
    for (auto _ : state) {
        benchmark::DoNotOptimize(spawner->TakeCensus());
    }
}
BENCHMARK(BM_SpawnerCensus)->Arg(1000)->Arg(10000);

void BM_Particles(benchmark::State& state) {
    QuietLog quiet;
    Engine engine;
    GameObject* go = GameObject::Create("Effect");
    go->SetActive(false);  // stepped by hand
    auto* p = go->AddComponent<ParticleSystem>();
    p->maxParticles = static_cast<int>(state.range(0));
    p->rateOverTime = 0;
    p->startLifetime = 1e6f;  // none die: the count stays
    p->gravity = {0, -1, 0};
    p->drag = 0.1f;
    p->Play();
    p->Emit(p->maxParticles);
    for (auto _ : state) {
        p->Simulate(1 / 60.f);
    }
    state.counters["particles"] = p->particleCount();
}
BENCHMARK(BM_Particles)->Arg(10000);

void BM_CreatureFrame(benchmark::State& state) {
    QuietLog quiet;
    Engine engine;
    std::string error;
    GameObject* fish = Prefabs::Load("prefabs/Fish.json", error);
    if (!fish) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        const Vector3 at(static_cast<float>(i % 40) * 3, 5, static_cast<float>(i / 40) * 3);
        Instantiate(*fish, at, Quat::identity);
    }
    engine.Frame(1 / 60.f);  // Start calls
    for (auto _ : state) {
        engine.Frame(1 / 60.f);
    }
}
BENCHMARK(BM_CreatureFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
