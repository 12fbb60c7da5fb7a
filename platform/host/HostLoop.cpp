#include "host/HostLoop.h"

#include <algorithm>
#include <chrono>
#include <csignal>

#include "core/Log.h"
#include "host/MemoryLog.h"
#include "host/RecordingControl.h"
#include "host/Screenshot.h"
#include "input/Input.h"
#include "inspector/Inspector.h"
#include "render/Renderer.h"
#include "render/Window.h"

namespace tf {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int) {
    gStopSignal = 1;
}

// A windowed frame never pretends more than this much time passed (a drag
// of the window, a breakpoint), so physics and timers do not leap.
constexpr float kMaxRealFrame = 0.1f;

// The keys the host itself answers: F11 fullscreen, F3 the physics view,
// F12 a screenshot into the data folder.
void HandleHostKeys(Window* window) {
    if (window && Input::GetKeyDown(KeyCode::F11)) {
        window->SetFullscreen(!window->fullscreen());
    }
    if (Input::GetKeyDown(KeyCode::F3)) {
        Renderer::showPhysicsDebug = !Renderer::showPhysicsDebug;
        Log::Info(std::string("host: physics view ") + (Renderer::showPhysicsDebug ? "on" : "off"));
    }
    if (Input::GetKeyDown(KeyCode::F12)) {
        std::filesystem::path file = HotkeyScreenshotPath();
        if (std::string error = SaveScreenshot(file); !error.empty()) {
            Log::Warning("host: " + error);
        }
    }
}

}  // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

std::string RunFrames(Engine& engine, float dt, ScriptRunner* runner,
                      std::optional<int64_t> frameLimit, int64_t unboundedFrames,
                      const LoopTools* tools) {
    RecordingControl* recording = tools ? tools->recording : nullptr;
    using Clock = std::chrono::steady_clock;
    Window* window = Window::Instance();
    Clock::time_point last = Clock::now();
    for (int64_t frame = 0;; ++frame) {
        if (window && Inspector::HoldsFrame()) {
            // Paused in the inspector: the picture and the panel go on, the
            // game (and the script) does not.
            window->PumpEvents();
            if (engine.QuitRequested()) {
                return "the game quit";
            }
            if (gStopSignal) {
                Log::Info("host: stopped by a signal");
                return "the run was stopped by a signal";
            }
            Inspector::DrawPaused(window->drawableWidth(), window->drawableHeight());
            window->Present();
            last = Clock::now();
            --frame;
            continue;
        }
        if (runner && !runner->Advance()) {
            return {};
        }
        if (engine.QuitRequested()) {
            return "the game quit";
        }
        if (gStopSignal) {
            Log::Info("host: stopped by a signal");
            return "the run was stopped by a signal";
        }
        if (frameLimit && frame >= *frameLimit) {
            return runner ? "the frame limit was reached" : "";
        }
        // A window plays until it is closed; a headless run needs an end.
        if (!window && !runner && !frameLimit && frame >= unboundedFrames) {
            Log::Info("host: stopping after " + std::to_string(frame) +
                      " frames (no --frames or --script given)");
            return {};
        }
        float frameDt = dt;
        if (window) {
            window->PumpEvents();
            if (engine.QuitRequested()) {
                return "the game quit";
            }
            Clock::time_point now = Clock::now();
            bool fixed = (tools && tools->fixedFrames) || (recording && recording->active());
            if (!fixed) {
                frameDt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f,
                                     kMaxRealFrame);
            }
            last = now;
        }
        engine.Frame(frameDt);
        if (tools && tools->memory) {
            tools->memory->AfterFrame(frameDt);
        }
        HandleHostKeys(window);
        if (recording) {
            recording->HandleKeys();
        }
        Inspector::HandleKeys();
        if (window) {
            window->Present();
        }
    }
}

}  // namespace tf
