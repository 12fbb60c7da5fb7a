// Engine core costs: per-component Update dispatch, indexed tag lookups,
// scene loading and prefab instantiation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "QuietLog.h"
#include "core/Content.h"
#include "core/Core.h"
#include "files/TempFolder.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"

using namespace tf;

namespace {

// Does next to nothing per update, so the measured time is mostly the engine's dispatch.
class Ticker : public Behaviour {
public:
    TF_COMPONENT(Ticker, Behaviour)
    int ticks = 0;
    void Update() override { ++ticks; }
};
// Exposes ticks by name, which lets the scene JSON below set it.
void Ticker::Reflect(TypeBuilder<Ticker>& t) {
    TF_FIELD(t, ticks);
}
TF_REGISTER(Ticker)

using bench::QuietLog;

void BM_UpdateDispatch(benchmark::State& state) {
    QuietLog quiet;
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject::Create("t")->AddComponent<Ticker>();
    }
    // Run before the clock starts, so that first-frame work stays out of the figure.
    engine.Frame(1 / 60.f);  // Start calls
    // Timed here, as a plain number: an inverted rate counter would give
    // seconds per component, printed with a seconds unit.
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Frame(1 / 60.f);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - begin;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Total time over components times frames: 10,000 components for 100 frames in 50 ms is
    // 50,000,000 / 1,000,000 = 50 ns.
    state.counters["ns_per_component"] =
        elapsed.count() /
        (static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// The one match is created last, behind objects spread over four other tags. Comparing the runs
// with 100 and 10,000 objects shows whether the lookup cost depends on the object count.
void BM_FindWithTag(benchmark::State& state) {
    QuietLog quiet;
    Engine engine;
    const char* tags[] = {"Enemy", "Fish", "Props", "Vehicle"};
    for (int i = 0; i < state.range(0); ++i) {
        GameObject::Create("other")->SetTag(tags[i % 4]);
    }
    GameObject::Create("shark")->SetTag("Player");
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameObject::FindWithTag("Player"));
    }
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(10000);

void BM_FindGameObjectsWithTag(benchmark::State& state) {
    QuietLog quiet;
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        // With 10,000 objects the step is 1,000, so 0, 1000, up to 9000 match: ten results. The
        // count must be at least 10, or the step becomes zero and the remainder is undefined.
        GameObject::Create("o")->SetTag(i % (state.range(0) / 10) == 0 ? "Enemy" : "Untagged");
    }
    for (auto _ : state) {
        auto found = GameObject::FindGameObjectsWithTag("Enemy");
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_FindGameObjectsWithTag)->Arg(10000);

// Object 3, for example, is tagged Enemy, stands at (3, 0, -3) and carries a Ticker with ticks 3,
// so a load has to handle tags, positions, components and field values.
std::string SceneJson(int objects) {
    Json doc;
    Json list = Json::array();
    for (int i = 0; i < objects; ++i) {
        list.push_back({{"name", "Obj" + std::to_string(i)},
                        {"tag", i % 2 ? "Enemy" : "Untagged"},
                        {"position", {i, 0, -i}},
                        {"components", Json::array({{{"type", "Ticker"}, {"ticks", i}}})}});
    }
    doc["objects"] = list;
    return doc.dump();
}

void BM_LoadScene(benchmark::State& state) {
    QuietLog quiet;
    TempFolder folder("bench");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first load reads it.
    std::ofstream(folder / "big.json") << SceneJson(static_cast<int>(state.range(0)));
    std::string file = (folder / "big.json").string();
    Engine engine;
    for (auto _ : state) {
        std::string error = SceneManager::LoadSceneNow(file);
        if (!error.empty()) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_Instantiate(benchmark::State& state) {
    QuietLog quiet;
    TempFolder folder("bench");
    Json root = {{"name", "Prefab"}, {"components", Json::array({{{"type", "Ticker"}}})}};
    Json children = Json::array();
    // Starts at 1 because the root counts as a part: 50 gives the root and 49 children, each with
    // a Ticker.
    for (int i = 1; i < state.range(0); ++i) {
        children.push_back({{"name", "Part" + std::to_string(i)},
                            {"components", Json::array({{{"type", "Ticker"}}})}});
    }
    root["children"] = children;
    // An output stream does not create missing folders.
    std::filesystem::create_directories(folder / "prefabs");
    std::ofstream(folder / "prefabs/Big.json") << root.dump();
    // The content root outlives this benchmark, so it is saved here and put back at the end, also
    // when the load fails.
    auto oldRoot = Content::Root();
    Content::SetRoot(folder.Path());
    {
        // The inner block destroys the engine while the temporary content root is still set.
        Engine engine;
        std::string error;
        GameObject* tmpl = Prefabs::Load("prefabs/Big.json", error);
        if (!tmpl) {
            state.SkipWithError(error.c_str());
        } else {
            for (auto _ : state) {
                GameObject* copy = Instantiate(*tmpl, Vec3::zero, Quat::identity);
                // Removing the copy and running a frame are left untimed, so only Instantiate is
                // measured and copies do not pile up between iterations.
                state.PauseTiming();
                DestroyImmediate(copy);
                engine.Frame(1 / 60.f);
                state.ResumeTiming();
            }
        }
    }
    Content::SetRoot(oldRoot);
}
BENCHMARK(BM_Instantiate)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
