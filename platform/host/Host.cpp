#include "host/Host.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include "analytics_sdk/PrintStoredEvents.h"
#include "core/Content.h"
#include "core/Core.h"
#include "devices/Devices.h"
#include "files/DataFolder.h"
#include "host/BotScript.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "host/MemoryLog.h"
#include "host/RecordingControl.h"
#include "host/ScriptRunner.h"
#include "host/Window.h"
#include "inspector/Inspector.h"
#include "prefs/PlayerPrefs.h"
#include "render/Renderer.h"
#include "scene/SceneManager.h"

namespace tf {
namespace {

// Game time a headless run without a script or --frames plays before it stops.
constexpr double kUnboundedRunSeconds = 600;

// A scene file named relative to one of the bases when one is there;
// otherwise the name goes to the scene manager as it is (a build-list name
// or a content path).
std::string ResolveSceneArgument(const std::string& scene,
                                 std::initializer_list<std::filesystem::path> bases) {
    std::filesystem::path p(scene);
    if (!scene.ends_with(".json") || p.is_absolute()) {
        return scene;
    }
    for (const auto& base : bases) {
        std::error_code ec;
        std::filesystem::path candidate = base / p;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return std::filesystem::absolute(candidate, ec).lexically_normal().string();
        }
    }
    return scene;
}

// Stops the devices and closes the window (after the engine is gone)
// however the run ends.
struct WindowGuard {
    ~WindowGuard() {
        Devices::Stop();
        CloseWindow();
    }
};

// Closes the preference store and the log file however the run ends.
struct ServicesGuard {
    ~ServicesGuard() {
        PlayerPrefs::Close();
        Log::CloseFile();
    }
};

int Run(const HostOptions& o) {
    if (o.events) {
        // Reads the data folder's event store only; no game runs.
        if (!o.dataDir.empty()) {
            DataFolder::SetOverride(o.dataDir);
        }
        return PrintStoredEvents(std::cout);
    }
    std::optional<BotScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = LoadBotScript(o.script, error);
        if (!script) {
            std::cerr << error << std::endl;
            return kExitBadInput;
        }
    }
    std::string firstScene;
    const bool sceneFromScript = script && script->scene;
    if (sceneFromScript) {
        firstScene = ResolveSceneArgument(*script->scene,
                                          {std::filesystem::path(o.script).parent_path(), "."});
    } else if (!o.scene.empty()) {
        firstScene = ResolveSceneArgument(o.scene, {"."});
    }
    if (!o.dataDir.empty()) {
        DataFolder::SetOverride(o.dataDir);
    }
    std::filesystem::path data = DataFolder::Path();
    ServicesGuard services;
    if (!Log::OpenFile(data / "tidefang.log")) {
        Log::Warning("host: cannot write the log file in " + data.string());
    }
    PlayerPrefs::Open(data / "prefs.db");
    if (!o.contentDir.empty()) {
        std::error_code ec;
        Content::SetRoot(std::filesystem::absolute(o.contentDir, ec));
        BuildList::Reload();
    }
    if (firstScene.empty()) {
        firstScene = BuildList::NameAt(0);
        if (firstScene.empty()) {
            std::cerr << (Content::Root() / "build.json").string()
                      << ": $.scenes: no scene at build index 0" << std::endl;
            return kExitBadInput;
        }
    }
    std::optional<uint32_t> seed = script && script->seed ? script->seed : o.seed;
    if (!seed && !o.record.empty()) {
        // A recording names its seed, so that its replay draws the same numbers.
        seed = std::random_device{}();
    }
    if (seed) {
        Random::InitState(*seed);
    }
    // A script's frame time wins over --dt and holds in a window too.
    float dt = script && script->dt ? *script->dt : o.dt;
    bool fixedFrames = script && script->dt;

    bool windowed = !o.headless && OpenWindow(o);
    // Without a window nothing is shown: the off-screen context (made when a
    // screenshot is asked for) draws only for pictures, not every frame.
    Renderer::drawEveryFrame = windowed;
    WindowGuard windowGuard;
    // Keyboard, mouse, pads, touch and the sound device with a window;
    // headless runs keep the bot-driven input and a silent mixer.
    Devices::Start(windowed);

    Engine engine;
    if (windowed) {
        // A window shows the frame whether or not a camera looks at the
        // world: menus and loading screens are UI only.
        engine.System<Renderer>();
    }
    Devices::Attach();
    std::unique_ptr<ScriptRunner> runner;
    if (script) {
        // Made before the first scene loads, so that the script sees every
        // line logged from then on and its leading setPref steps come first.
        runner = std::make_unique<ScriptRunner>(std::move(*script), dt, std::cout);
        runner->ApplyLeadingPrefs();
    }
    std::string error = SceneManager::LoadSceneNow(firstScene);
    if (!error.empty()) {
        // A scene the script asked for is the script's error: say where.
        std::cerr << (sceneFromScript ? o.script + ": $.scene: " : std::string()) << error
                  << std::endl;
        return kExitBadInput;
    }

    // F9 records in any run but a replay.
    std::unique_ptr<RecordingControl> recording;
    if (!runner) {
        recording = std::make_unique<RecordingControl>(dt);
        if (!o.record.empty()) {
            recording->Start(o.record, firstScene, *seed);
        }
    }
    Inspector::SetOpen(o.inspector);
    Devices::SetEventFilter(&Inspector::Withholds);

    std::unique_ptr<MemoryLog> memory;
    if (!o.memoryLog.empty()) {
        memory = std::make_unique<MemoryLog>(o.memoryLog, o.memoryEveryFrames);
        if (!memory->ok()) {
            std::cerr << "tidefang: --memory-log: cannot write " << o.memoryLog << std::endl;
            return kExitBadInput;
        }
    }

    CatchStopSignals();
    LoopTools tools{recording.get(), fixedFrames, memory.get()};
    std::string cutShort = RunFrames(engine, dt, runner.get(), o.frames,
                                     ScriptRunner::FramesFor(kUnboundedRunSeconds, dt), &tools);
    if (memory) {
        memory->Finish();
    }
    if (recording) {
        recording->Finish();
    }
    engine.Quit();
    if (!runner) {
        return kExitOk;
    }
    runner->Stop(cutShort);
    std::cout << runner->Summary() << std::endl;
    return runner->failed() > 0 ? kExitStepFailed : kExitOk;
}

}  // namespace

int RunHost(int argc, char** argv) {
    try {
        auto parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
        if (const int* status = std::get_if<int>(&parsed)) {
            return *status;
        }
        return Run(std::get<HostOptions>(parsed));
    } catch (const std::exception& e) {
        std::cerr << "tidefang: " << e.what() << std::endl;
        return kExitStepFailed;
    }
}

}  // namespace tf
