// libFuzzer target: any bytes as a scene file must give either a scene or a
// clear error, never a crash, leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Core.h"
#include "scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::Log::SetStderr(false), true);
    (void)quiet;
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
        engine.Frame(1 / 60.f);
    }
    return 0;
}
