// What drawing costs, as counters: draw calls, triangles and instances per
// frame (these machines draw in software, so times are for information).
//
// BM_DrawReef: the Reef showcase scene (content/scenes/Reef.json) when it
// exists, else a stand-in of the same kinds of things: terrain, water, rocks,
// plants, a few fish. One engine frame (update, animation, drawing) per
// iteration.
// BM_Draw1000Fish: 1,000 model renderers of 5 fish models in view; the goal
// is at most 50 draw calls.
// BM_DrawBay: the bay map (content/scenes/Bay.json) from the player's camera
// behind the shark at the start of the first mission; the goal is at most
// 150 draw calls. BM_DrawBayShore: the same mission seen from the surface
// off the piers, facing the beach (the most things in view), same goal.
// BM_DrawSandbox: the player sandbox at its hunt mission, the same way; the
// animated creatures draw in no more calls than still ones did (114).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BayStart.h"
#include "core/Content.h"
#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "physics/Terrain.h"
#include "physics/TerrainData.h"
#include "render/Camera.h"
#include "render/GlContext.h"
#include "render/Light.h"
#include "render/ModelRenderer.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/WaterSurface.h"
#include "render/model/Model.h"
#include "scene/SceneManager.h"

using namespace tf;

namespace {

// A fish of a few parts, its colour and proportions varying with index.
Ref<Model> FishModel(int index) {
    float len = 0.8f + 0.15f * index;
    Json doc = {{"parts",
                 {{{"name", "body"},
                   {"shape", "loft"},
                   {"rings",
                    {{-len * 0.5, 0, 0},
                     {-len * 0.2, 0.3, 0.4},
                     {len * 0.2, 0.35, 0.45},
                     {len * 0.5, 0, 0}}},
                   {"color", {0.9 - 0.15 * index, 0.5, 0.2 + 0.15 * index}}},
                  {{"name", "tail"},
                   {"parent", "body"},
                   {"shape", "box"},
                   {"size", {0.05, 0.35, 0.25}},
                   {"position", {0, 0, -len * 0.55}}},
                  {{"name", "fin"},
                   {"parent", "body"},
                   {"shape", "box"},
                   {"size", {0.04, 0.2, 0.25}},
                   {"position", {0, 0.22, 0}}},
                  {{"name", "eyes"},
                   {"parent", "body"},
                   {"shape", "ellipsoid"},
                   {"size", {0.36, 0.08, 0.08}},
                   {"position", {0, 0.05, len * 0.3}},
                   {"color", {0.05, 0.05, 0.05}}}}}};
    return Ref<Model>(&Model::Register(Model::FromJson(doc, "bench_fish" + std::to_string(index))));
}

Camera* MakeCamera(Vector3 position, Vector3 euler) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(position);
    go->transform().SetRotation(Quat::Euler(euler.x, euler.y, euler.z));
    return go->AddComponent<Camera>();
}

void PlaceFish(int count, Vector3 origin, float spacing) {
    Ref<Model> fish[5];
    for (int m = 0; m < 5; ++m) {
        fish[m] = FishModel(m);
    }
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Fish");
        go->transform().SetPosition(
            origin + Vector3((i % 40) * spacing, (i / 40 % 5) * spacing, (i / 200) * spacing * 2));
        go->transform().SetRotation(Quat::Euler(0, static_cast<float>(i * 37 % 360), 0));
        go->AddComponent<ModelRenderer>()->model = fish[i % 5];
    }
}

// A small reef of the same kinds of things the showcase has.
void BuildStandInReef() {
    MakeCamera({0, 6, -30}, {12, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.1f, 0.35f, 0.5f, 1};
    RenderSettings::fogDensity = 0.015f;

    auto data = std::make_unique<TerrainData>();
    data->name = "bench_reef_floor";
    const int res = 65;
    std::vector<float> heights(res * res);
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            heights[z * res + x] = 0.5f + 0.25f * std::sin(x * 0.3f) * std::cos(z * 0.25f);
        }
    }
    data->Set({200, 8, 200}, res, res, heights);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({-100, -12, -60});
    floor->AddComponent<Terrain>()->terrainData = Ref<TerrainData>(data.get());
    static std::unique_ptr<TerrainData> keep;
    keep = std::move(data);

    GameObject* water = GameObject::Create("Water");
    water->transform().SetPosition({0, 10, 0});
    water->AddComponent<WaterSurface>();

    Json rockDoc = {{"parts",
                     {{{"name", "rock"},
                       {"shape", "ellipsoid"},
                       {"size", {3, 2, 2.5}},
                       {"color", {0.45, 0.42, 0.4}}}}}};
    Ref<Model> rock(&Model::Register(Model::FromJson(rockDoc, "bench_rock")));
    Json plantDoc = {
        {"parts",
         {{{"name", "stem"}, {"shape", "cylinder"}, {"size", {0.2, 3}}, {"color", {0.2, 0.6, 0.3}}},
          {{"name", "top"},
           {"parent", "stem"},
           {"shape", "cone"},
           {"size", {1, 1.5}},
           {"position", {0, 1.5, 0}},
           {"color", {0.3, 0.7, 0.35}}}}}};
    Ref<Model> plant(&Model::Register(Model::FromJson(plantDoc, "bench_plant")));
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::Create(i % 2 ? "Rock" : "Plant");
        go->transform().SetPosition({(i % 10) * 8.f - 40, -9, (i / 10) * 10.f});
        go->AddComponent<ModelRenderer>()->model = i % 2 ? rock : plant;
    }
    PlaceFish(50, {-10, -4, 10}, 1.5f);
}

bool NeedContext(benchmark::State& state) {
    if (std::string error = GlContext::EnsureOffscreen(); !error.empty()) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return false;
    }
    return true;
}

void Report(benchmark::State& state) {
    const RenderStats& s = Renderer::lastFrame();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["instances"] = s.instances;
}

void BM_DrawReef(benchmark::State& state) {
    if (!NeedContext(state)) {
        return;
    }
    Engine engine;
    RenderSettings::Reset();
    bool showcase = std::filesystem::exists(Content::Root() / "scenes" / "Reef.json");
    if (showcase) {
        std::string error =
            SceneManager::LoadSceneNow((Content::Root() / "scenes" / "Reef.json").string());
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    } else {
        BuildStandInReef();
    }
    engine.Frame(1 / 60.f);
    for (auto _ : state) {
        engine.Frame(1 / 60.f);
    }
    Report(state);
    state.SetLabel(showcase ? "Reef.json" : "stand-in reef");
}
BENCHMARK(BM_DrawReef)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Draw1000Fish(benchmark::State& state) {
    if (!NeedContext(state)) {
        return;
    }
    Engine engine;
    RenderSettings::Reset();
    MakeCamera({0, 30, -45}, {30, 0, 0});
    PlaceFish(1000, {-30, 0, 0}, 1.5f);
    engine.Frame(1 / 60.f);
    for (auto _ : state) {
        engine.Frame(1 / 60.f);
    }
    Report(state);
}
BENCHMARK(BM_Draw1000Fish)->Unit(benchmark::kMillisecond)->Iterations(20);

// Where the shark is put before the frames are timed; none: where the mission starts it.
struct SharkPose {
    bool placed = false;
    Vector3 at{};
    float yaw = 0;
};

// A frame of a map with its mission started, as a player sees it.
void DrawMission(benchmark::State& state, const std::string& scene, int level,
                 SharkPose pose = {}) {
    if (!NeedContext(state)) {
        return;
    }
    TempFolder data("tidefang-mission-bench");
    DataFolder::SetOverride(data.Path());
    {
        Engine engine;
        RenderSettings::Reset();
        if (std::string error = bench::StartBayMission(engine, scene, level); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        GameObject* shark = engine.FindByPath("Shark");
        // Held in place while the camera, which follows smoothly, catches up.
        for (int frame = 0; frame < (pose.placed ? 90 : 1); ++frame) {
            if (pose.placed && shark) {
                shark->transform().SetPosition(pose.at);
                shark->transform().SetRotation(Quat::Euler(0, pose.yaw, 0));
            }
            engine.Frame(1 / 60.f);
        }
        for (auto _ : state) {
            engine.Frame(1 / 60.f);
        }
        Report(state);
        PlayerPrefs::Close();
    }
    DataFolder::Reset();
}

void BM_DrawBay(benchmark::State& state) {
    DrawMission(state, "scenes/Bay.json", 1);
}
BENCHMARK(BM_DrawBay)->Unit(benchmark::kMillisecond)->Iterations(20);

// The busiest view of the bay: at the surface off the piers, looking at the
// beach, its palms, parasols, houses and hotels, the boats and jet skis.
void BM_DrawBayShore(benchmark::State& state) {
    DrawMission(state, "scenes/Bay.json", 1, {true, {20, 17.3f, 84}, 0});
}
BENCHMARK(BM_DrawBayShore)->Unit(benchmark::kMillisecond)->Iterations(20);

// The player sandbox at its hunt mission: divers, sharks and fish in view.
void BM_DrawSandbox(benchmark::State& state) {
    DrawMission(state, "scenes/PlayerSandbox.json", 2);
}
BENCHMARK(BM_DrawSandbox)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
