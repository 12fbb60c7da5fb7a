/*
 * Keeps at most one Recording, from Start until Finish, and switches the inspector's recording
 * marker along with it. HandleKeys either finishes the one under way or reloads the active scene
 * under a fresh seed and starts a new one.
 */
#include "host/RecordingControl.h"

#include <random>

#include "core/Core.h"
#include "files/DataFolder.h"
#include "host/Screenshot.h"
#include "input/Input.h"
#include "inspector/Inspector.h"
#include "scene/SceneManager.h"

namespace tf {
namespace {

std::filesystem::path HotkeyRecordingPath() {
    return DataFolder::Path() / ("recording_" + LocalTimeStamp() + ".json");
}

}  // namespace

RecordingControl::~RecordingControl() = default;

std::string RecordingControl::ActiveSceneName() {
    Scene& scene = Engine::Current().ActiveScene();
    // The path is used only for a scene that has one and has no build index.
    return scene.buildIndex >= 0 || scene.path.empty() ? scene.name : scene.path;
}

void RecordingControl::Start(std::filesystem::path file, std::string scene, uint32_t seed) {
    recording_ = std::make_unique<Recording>(std::move(file), std::move(scene), seed, dt_);
    Inspector::SetRecordingMarker(true);
}

void RecordingControl::Finish() {
    if (recording_) {
        recording_->Finish();
        recording_.reset();
        Inspector::SetRecordingMarker(false);
    }
}

void RecordingControl::HandleKeys() {
    if (!Input::GetKeyDown(KeyCode::F9)) {
        return;
    }
    if (recording_) {
        Finish();
        return;
    }
    std::string scene = ActiveSceneName();
    uint32_t seed = std::random_device{}();
    // Seeded before the load, so that random numbers drawn while the scene loads also come from
    // the seed that is recorded.
    Random::InitState(seed);
    if (std::string error = SceneManager::LoadSceneNow(scene); !error.empty()) {
        Log::Error("record: cannot start the scene over: " + error);
        return;
    }
    Start(HotkeyRecordingPath(), scene, seed);
}

}  // namespace tf
