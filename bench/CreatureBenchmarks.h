// Creatures of the game among the same colliders as the sweep benchmarks;
// included by physics_bench.cpp inside its unnamed namespace, after the
// layout helpers, so that the figures sit beside BM_BareBulletSweeps.
//
// BM_CreatureFrame/N: N mixed creatures (hunters, timid fish that flee, plain
// wanderers) with a player shark and a few allies, one 60 Hz engine frame
// (chase AI, patrol companions, physics step, contact dispatch) per iteration.
// Every creature moves through its character controller once a frame, as the
// swimmers of BM_BareBulletSweeps do.
// BM_LoadCreatures/N: a fresh world of N creatures made from templates (the
// way a scene file is loaded) plus its first frame, where every creature
// starts and looks the mission controller up.
//
// Its includes are at the top of physics_bench.cpp.

#pragma once

// The one scene-wide manager every creature looks up when it first runs.
class CreatureCensus : public Behaviour {};

// Looks the census up when it first runs, as creatures of the game look
// their scene's managers up.
class CensusLookup : public Behaviour {
public:
    void Start() override { census = FindObjectOfType<CreatureCensus>(); }
    CreatureCensus* census = nullptr;
};

constexpr int kAllies = 4;  // the player's companions, however many creatures there are

// N creatures on a map that grows with N: 1,000 creatures share the sweep
// benchmarks' map, 3,000 a map three times its floor with three times the
// colliders, so every creature meets the same crowd whatever N is.
Layout CreatureLayout(int creatures) {
    return MakeLayout(creatures, static_cast<float>(creatures) / 1000.f);
}

struct CreatureWorld {
    GameObject* hunter = nullptr;
    GameObject* timid = nullptr;
    GameObject* wanderer = nullptr;
};

GameObject* CreatureTemplate(Engine& engine, const char* name, int kind, GameObject* bite) {
    GameObject* t = engine.CreateTemplate(name);
    auto* status = t->AddComponent<StatusC>();
    status->maxHealth = status->health = 30;
    t->AddComponent<CharacterController>();
    t->AddComponent<CensusLookup>();
    if (kind == 2) {
        t->AddComponent<MyPatrollingAIScript>()->speed = 2;
        return t;
    }
    t->SetTag("Enemy");  // as the creature prefabs are tagged
    auto* ai = t->AddComponent<AiSwimC>();
    ai->Agressive = kind == 0;
    ai->bulletPrefab = bite;
    ai->FleeAwayDistance = 10;
    auto* companion = t->AddComponent<PatrollingAiC>();
    companion->speed = 2;
    companion->idleDuration = 0.5f;
    return t;
}

CreatureWorld CreatureTemplates(Engine& engine) {
    GameObject* bite = engine.CreateTemplate("Bite");
    bite->AddComponent<BulletStatusC>();
    auto* fade = bite->AddComponent<BulletShotC>();
    fade->Speed = 0;
    fade->duration = 0.2f;
    return {CreatureTemplate(engine, "Hunter", 0, bite), CreatureTemplate(engine, "Timid", 1, bite),
            CreatureTemplate(engine, "Wanderer", 2, bite)};
}

GameObject* AddCharacter(const char* name, const char* tag, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetLocalPosition(at);
    go->AddComponent<CharacterController>();
    auto* status = go->AddComponent<StatusC>();
    status->maxHealth = status->health = 1000000;
    status->immortal = true;
    return go;
}

// Two hunters and two timid fish to every wanderer, at the swimmers' places;
// the player and its four allies swim among them.
void AddCreatures(const Layout& layout, const CreatureWorld& kinds) {
    GameObject::Create("Census")->AddComponent<CreatureCensus>();
    AddCharacter("Player", "Player", layout.swimmers.front().start + Vector3(0, 0, 3));
    for (int i = 0; i < kAllies; ++i) {
        const size_t at = layout.swimmers.size() * static_cast<size_t>(i + 1) / (kAllies + 1);
        AddCharacter("Ally", "Ally", layout.swimmers[at].start + Vector3(0, 0, 3));
    }
    for (size_t i = 0; i < layout.swimmers.size(); ++i) {
        const GameObject& kind =
            i % 5 < 2 ? *kinds.hunter : (i % 5 < 4 ? *kinds.timid : *kinds.wanderer);
        GameObject* creature = Instantiate(kind, layout.swimmers[i].start, Quaternion(1, 0, 0, 0));
        creature->transform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    }
}

void BM_CreatureFrame(benchmark::State& state) {
    QuietLog quiet;
    Random::InitState(11);
    const Layout layout = CreatureLayout(static_cast<int>(state.range(0)));
    Engine engine;
    AddStatics(layout);
    AddCreatures(layout, CreatureTemplates(engine));
    for (int i = 0; i < kWarmupFrames; ++i) {
        engine.Frame(kFrame);
    }
    const long long before = gAllocations.load();
    for (auto _ : state) {
        engine.Frame(kFrame);
    }
    Counters(state, gAllocations.load() - before);
}
BENCHMARK(BM_CreatureFrame)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_LoadCreatures(benchmark::State& state) {
    QuietLog quiet;
    const Layout layout = CreatureLayout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        Random::InitState(11);
        AddStatics(layout);
        const CreatureWorld kinds = CreatureTemplates(*engine);
        state.ResumeTiming();
        AddCreatures(layout, kinds);
        engine->Frame(kFrame);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadCreatures)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
