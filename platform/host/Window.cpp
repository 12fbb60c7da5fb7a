#include "host/Window.h"

#include "core/Log.h"

namespace tf {

bool OpenWindow(const HostOptions&) {
    Log::Info("host: the windowed view is not built yet; running headless");
    return false;
}

}  // namespace tf
