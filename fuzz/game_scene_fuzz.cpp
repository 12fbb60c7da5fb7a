// libFuzzer target: any bytes as a scene file, with every game component
// registered and the repository's content folder behind it (its prefabs,
// models, clips), must give a scene that runs a few frames or a clear error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Content.h"
#include "core/Core.h"
#include "scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready =
        (tf::Log::SetStderr(false), tf::Content::SetRoot(TF_FUZZ_CONTENT_DIR), true);
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    tf::Engine engine;
    tf::Json doc;
    std::string error;
    if (!tf::SceneLoader::Parse(text, "fuzz.json", doc, error)) {
        return 0;
    }
    tf::SceneLoader::Result result = tf::SceneLoader::BuildScene(doc, "fuzz.json");
    if (result.ok()) {
        for (tf::GameObject* root : result.roots) {
            engine.Launch(*root);
        }
        for (int i = 0; i < 3; ++i) {
            engine.Frame(1 / 60.f);
        }
    }
    return 0;
}
