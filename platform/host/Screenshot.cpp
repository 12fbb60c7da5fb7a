#include "host/Screenshot.h"

#include "core/Log.h"

namespace tf {

std::string SaveScreenshot(const std::filesystem::path& file) {
    Log::Info("host: screenshot " + file.string() + " skipped: no renderer yet");
    return {};
}

}  // namespace tf
