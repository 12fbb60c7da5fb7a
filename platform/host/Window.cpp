/*
 * Keeps the host's one window in a function-local static that OpenWindow fills and CloseWindow
 * empties, so either can be called again.
 */
#include "host/Window.h"

#include <memory>

#include "core/Log.h"
#include "render/Window.h"

namespace tf {
namespace {

std::unique_ptr<Window>& HostWindow() {
    static std::unique_ptr<Window> window;
    return window;
}

}  // namespace

bool OpenWindow(const HostOptions&) {
    // A repeated call keeps the window that is already open.
    if (HostWindow()) {
        return true;
    }
    std::string error;
    HostWindow() = Window::Open(Window::Options{}, error);
    if (!HostWindow()) {
        Log::Warning("host: no window (" + error + "); running headless");
        return false;
    }
    return true;
}

void CloseWindow() {
    HostWindow().reset();
}

}  // namespace tf
