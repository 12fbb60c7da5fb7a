// libFuzzer target: any bytes as a bot script are either a checked script or
// one line of error naming the JSON path.
#include "FuzzInput.h"
#include "host/BotScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tf::Json doc;
    if (!tf::fuzz::ParseInput(data, size, doc)) {
        return 0;
    }
    std::string error;
    auto script = tf::ParseBotScript(doc, "fuzz.json", error);
    if (!script && (error.empty() || error.find('\n') != std::string::npos)) {
        __builtin_trap();  // a refused script always says why, on one line
    }
    return 0;
}
