// libFuzzer target: any bytes as a bot script are either a checked script or
// one line of error naming the JSON path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Core.h"
#include "host/BotScript.h"
#include "scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::Log::SetStderr(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    tf::Json doc;
    std::string error;
    if (!tf::SceneLoader::Parse(text, "fuzz.json", doc, error)) {
        return 0;
    }
    auto script = tf::ParseBotScript(doc, "fuzz.json", error);
    if (!script && (error.empty() || error.find('\n') != std::string::npos)) {
        __builtin_trap();  // a refused script always says why, on one line
    }
    return 0;
}
