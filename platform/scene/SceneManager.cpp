/*
 * Finds scenes by name, file or build index and replaces the active one. A lookup turns what was
 * asked for into a name, an index and a file; the request then waits until FrameEnd, which handles
 * plain requests first and asynchronous ones after them. LoadSceneNow skips the wait and switches
 * during the call. All of them end in Switch, which builds the new scene completely before it
 * unloads the old one, so a failed load leaves the current scene in place.
 */
#include "scene/SceneManager.h"

#include <fstream>
#include <sstream>

#include "core/Content.h"
#include "scene/SceneLoader.h"

namespace tf {

namespace {
struct BuildListState {
    // Says that a read was tried, not that it worked.
    bool loaded = false;
    std::vector<std::string> scenes;
};
// Static, so the list belongs to the process and outlives an engine, unlike the prefab cache.
BuildListState& ListState() {
    static BuildListState s;
    return s;
}
}  // namespace

const std::vector<std::string>& BuildList::Scenes() {
    BuildListState& s = ListState();
    if (s.loaded) {
        return s.scenes;
    }
    // Set before reading, so a missing or broken build.json is logged once and the list then stays
    // empty until Reload.
    s.loaded = true;
    s.scenes.clear();
    std::string error;
    auto text = Content::ReadText("build.json", &error);
    if (!text) {
        Log::Error("scene: no build list: " + error);
        return s.scenes;
    }
    Json doc;
    if (!SceneLoader::Parse(*text, "build.json", doc, error)) {
        Log::Error("scene: " + error);
        return s.scenes;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error("scene: build.json: $.scenes: expected an array of scene names");
        return s.scenes;
    }
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const Json& n = doc["scenes"][i];
        // One bad entry empties the whole list. Skipping it would shift the build indices behind
        // it: in [A, bad, C], C would move from 2 to 1.
        if (!n.is_string() || !Content::Resolve("scenes/" + n.get<std::string>() + ".json")) {
            Log::Error("scene: build.json: $.scenes[" + std::to_string(i) +
                       "]: expected a scene name");
            s.scenes.clear();
            return s.scenes;
        }
        s.scenes.push_back(n.get<std::string>());
    }
    return s.scenes;
}

int BuildList::IndexOf(std::string_view name) {
    const auto& scenes = Scenes();
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == name) {
            return static_cast<int>(i);
        }
    }
    // No scene has this index, and scenes started from a file carry it as their build index.
    return -1;
}

// An index out of range gives an empty name, which Lookup reports as an error.
std::string BuildList::NameAt(int index) {
    const auto& scenes = Scenes();
    return index >= 0 && index < static_cast<int>(scenes.size())
               ? scenes[static_cast<size_t>(index)]
               : std::string();
}

void BuildList::Reload() {
    // Only marks the list stale; the next call to Scenes reads it again into the same vector, so
    // references handed out earlier see the new content.
    ListState().loaded = false;
}

// ---------------------------------------------------------------------------

std::optional<SceneSystem::Request> SceneSystem::Lookup(std::string_view nameOrFile,
                                                        std::string& error, bool fromHost) {
    // The order of the tests matters: a ".json" ending means a file, then comes the active scene
    // if it was started from a file, and the build list is last.
    std::string s(nameOrFile);
    // File calls that take C strings stop at a NUL, so the file opened could differ from the name
    // that was checked.
    if (s.find('\0') != std::string::npos) {
        error = "a scene name holds a NUL character";
        return std::nullopt;
    }
    if (s.ends_with(".json")) {
        // A scene file outside the build list: the host's --scene FILE may
        // name any file; scenes asked for by content stay in the content folder.
        std::filesystem::path p(s);
        if (!fromHost && !Content::Resolve(s)) {
            error = "scene file \"" + s + "\" is not inside the content folder";
            return std::nullopt;
        }
        // The host's path stays as typed because ReadDocument goes by its start: "./Reef.json"
        // normalised to "Reef.json" would be looked for in the content folder. The scene is named
        // after the file without folder or extension, here "Reef".
        return Request{p.stem().string(), -1, fromHost ? s : p.lexically_normal().string()};
    }
    // The active scene's name reloads it from where it came, so that a scene
    // started from a file can be played again (a retried mission) like one
    // of the build list. Its file wins over a build-list scene of that name.
    if (Engine* engine = Engine::TryCurrent()) {
        const Scene& active = engine->ActiveScene();
        if (active.IsValid() && active.buildIndex < 0 && !active.path.empty() && active.name == s) {
            return Request{active.name, -1, active.path};
        }
    }
    int index = BuildList::IndexOf(nameOrFile);
    if (index >= 0) {
        return Lookup(index, error);
    }
    error = "scene \"" + s + "\" is not in the build list";
    return std::nullopt;
}

std::optional<SceneSystem::Request> SceneSystem::Lookup(int buildIndex, std::string& error) {
    std::string name = BuildList::NameAt(buildIndex);
    if (name.empty()) {
        error = "no scene at build index " + std::to_string(buildIndex);
        return std::nullopt;
    }
    return Request{name, buildIndex, "scenes/" + name + ".json"};
}

// QueueAsync runs this on a worker thread, so it must not touch the engine's scenes or objects.
bool SceneSystem::ReadDocument(const std::string& file, Json& doc, std::string& error) {
    std::optional<std::string> text;
    std::filesystem::path p(file);
    // These paths are read straight from disk; others go through Content.
    if (p.is_absolute() || file.starts_with("./") || file.starts_with("../")) {
        // Binary mode keeps the bytes as they are, so the byte position in a parse error matches
        // the file.
        std::ifstream in(p, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        } else {
            error = file + ": cannot read the file";
            return false;
        }
    } else {
        std::string readError;
        text = Content::ReadText(file, &readError);
        if (!text) {
            error = file + ": " + readError;
            return false;
        }
    }
    return SceneLoader::Parse(*text, file, doc, error);
}

std::string SceneSystem::Switch(const Request& r, const Json& doc) {
    Engine& engine = Engine::Current();
    Scene& old = engine.ActiveScene();
    Scene& fresh = engine.CreateScene(r.name, r.buildIndex, r.file);
    // Built staged in the new scene first, so a bad file leaves the old scene running.
    engine.SetActiveScene(fresh);
    SceneLoader::Result result = SceneLoader::BuildScene(doc, r.file);
    if (!result.ok()) {
        // The old scene is made active again first, so the scene being unloaded is not the active
        // one.
        engine.SetActiveScene(old);
        engine.UnloadScene(fresh);
        return result.error;
    }
    engine.UnloadScene(old);
    for (GameObject* root : result.roots) {
        // Launching one root can run scene code that destroys another root still waiting in this
        // list.
        if (root->IsAlive()) {
            engine.Launch(*root);
        }
    }
    Log::Info("scene: loaded " + r.name);
    return {};
}

std::shared_ptr<AsyncOperation> SceneSystem::QueueAsync(Request r) {
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = r.name;
    op->buildIndex_ = r.buildIndex;
    op->file_ = r.file;
    // The worker gets its own copy because r ends with this function while the read goes on.
    std::string file = r.file;
    // The file is read and parsed on a worker; objects are built on the main thread.
    op->reading_ = std::async(std::launch::async, [file] {
        Json doc;
        std::string error;
        if (!ReadDocument(file, doc, error)) {
            return std::make_pair(Json(), error);
        }
        return std::make_pair(std::move(doc), std::string());
    });
    async_.push_back(op);
    return op;
}

void SceneSystem::FrameEnd() {
    // Requests made by scene code while switching wait for the next frame.
    std::vector<Request> now = std::move(requests_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    requests_.clear();
    for (const Request& r : now) {
        Json doc;
        std::string error;
        // Switch runs only if the read succeeded; otherwise error still holds the read's message.
        // Several requests are carried out in turn, and the last one that succeeds stays active.
        if (!ReadDocument(r.file, doc, error) || !(error = Switch(r, doc)).empty()) {
            Log::Error("scene: " + error);
        }
    }
    for (auto it = async_.begin(); it != async_.end();) {
        AsyncOperation& op = **it;
        // Once the scene may be activated the read is awaited: the scene then
        // starts on the first frame that allows it, however long the disk or
        // the parse took, so a seeded run plays the same frames every time.
        if (!op.doc_ && op.error_.empty() &&
            (op.allowSceneActivation ||
             op.reading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
            // A future can be read only once. The test for a missing document and an empty error
            // keeps later frames from coming here again.
            auto [doc, error] = op.reading_.get();
            if (error.empty()) {
                op.doc_ = std::move(doc);
                // Read but not yet switched: progress stays here for as long as activation is held
                // back, and becomes 1 after the switch.
                op.progress_ = 0.9f;
            } else {
                op.error_ = error;
            }
        }
        // A failed read ends the operation even if activation was never allowed.
        if (!op.error_.empty()) {
            Log::Error("scene: " + op.error_);
            op.done_ = true;
            it = async_.erase(it);
            continue;
        }
        if (op.doc_ && op.allowSceneActivation) {
            Request r{op.name_, op.buildIndex_, op.file_};
            std::string error = Switch(r, *op.doc_);
            op.done_ = true;
            if (error.empty()) {
                op.progress_ = 1.f;
            } else {
                op.error_ = error;
                Log::Error("scene: " + error);
            }
            it = async_.erase(it);
            continue;
        }
        ++it;
    }
}

// ---------------------------------------------------------------------------

void SceneManager::LoadScene(std::string_view name) {
    std::string error;
    if (auto r = SceneSystem::Lookup(name, error)) {
        // Only queues the request, so the calling scene code goes on running in the old scene.
        // Errors in the file itself show up later, in FrameEnd.
        Engine::Current().System<SceneSystem>().Queue(*r);
    } else {
        Log::Error("scene: " + error);
    }
}

void SceneManager::LoadScene(int buildIndex) {
    std::string error;
    if (auto r = SceneSystem::Lookup(buildIndex, error)) {
        Engine::Current().System<SceneSystem>().Queue(*r);
    } else {
        Log::Error("scene: " + error);
    }
}

// Returns null only when the lookup fails. A file that can't be read or built still gives an
// operation, which ends as done with its error set.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    std::string error;
    auto r = SceneSystem::Lookup(name, error);
    if (!r) {
        Log::Error("scene: " + error);
        return nullptr;
    }
    return Engine::Current().System<SceneSystem>().QueueAsync(*r);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string error;
    auto r = SceneSystem::Lookup(buildIndex, error);
    if (!r) {
        Log::Error("scene: " + error);
        return nullptr;
    }
    return Engine::Current().System<SceneSystem>().QueueAsync(*r);
}

SceneInfo SceneManager::GetActiveScene() {
    Scene& s = Engine::Current().ActiveScene();
    return {s.name, s.buildIndex};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(BuildList::Scenes().size());
}

// Returns an empty string on success, and by then the previous scene is already unloaded. The
// lookup is made as the host, so the file may lie outside the content folder.
std::string SceneManager::LoadSceneNow(std::string_view nameOrFile) {
    std::string error;
    auto r = SceneSystem::Lookup(nameOrFile, error, true);
    if (!r) {
        return error;
    }
    Json doc;
    if (!SceneSystem::ReadDocument(r->file, doc, error)) {
        return error;
    }
    return Engine::Current().System<SceneSystem>().Switch(*r, doc);
}

}  // namespace tf
