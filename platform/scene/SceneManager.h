#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Core.h"

namespace tf {

// The build list, content/build.json: {"scenes": ["Boot", "MainMenu", ...]}.
// Scene n is content/scenes/<name>.json and has build index n.
class BuildList {
public:
    // Reads the build list; an unreadable list logs why and reads as empty.
    static const std::vector<std::string>& Scenes();
    static int IndexOf(std::string_view name);
    static std::string NameAt(int index);
    static void Reload();
};

// What GetActiveScene() reports.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return !name.empty(); }
};

// A scene loading in the background. progress climbs to 0.9 while the file
// is read and holds there until allowSceneActivation is true; the switch then
// happens at the end of that frame and progress reaches 1.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Why the load failed, empty while it is going or when it worked.
    const std::string& error() const { return error_; }

private:
    friend class SceneSystem;
    std::string name_;
    int buildIndex_ = -1;
    std::string file_;
    std::future<std::pair<Json, std::string>> reading_;
    std::optional<Json> doc_;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

// Scene changes. Requests made during a frame run at its end, in the order
// they were made; the last one is the scene that stays. A scene is named by
// its build-list name or by its file; the active scene's name also reloads a
// scene that was started from a file.
class SceneManager {
public:
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();

    // Loads at once, outside the frame (the host's first scene, tests).
    // A name from the build list or a path to a scene file. Returns "" or the error.
    static std::string LoadSceneNow(std::string_view nameOrFile);
};

class SceneSystem : public EngineSystem {
public:
    int Order() const override { return 100; }
    void FrameEnd() override;

    struct Request {
        std::string name;
        int buildIndex = -1;
        std::string file;  // content-relative or absolute path of the scene file
    };
    void Queue(Request r) { requests_.push_back(std::move(r)); }
    std::shared_ptr<AsyncOperation> QueueAsync(Request r);
    // Replaces the active scene with the document's objects. Returns "" or the error.
    std::string Switch(const Request& r, const Json& doc);
    // Content may name build-list scenes or scene files inside the content
    // folder; only the host (fromHost) starts a scene file from anywhere.
    static std::optional<Request> Lookup(std::string_view nameOrFile, std::string& error,
                                         bool fromHost = false);
    static std::optional<Request> Lookup(int buildIndex, std::string& error);
    static bool ReadDocument(const std::string& file, Json& doc, std::string& error);

private:
    std::vector<Request> requests_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace tf
