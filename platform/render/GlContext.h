#pragma once

#include <cstdint>
#include <string>

namespace tf {

// The GL context of this process: the window's, or an off-screen one for
// runs without a display that still need pictures.
class GlContext {
public:
    // A context is current on this thread.
    static bool Available();
    // Makes an off-screen context of Screen::width x Screen::height when no
    // context exists yet (no-op when one does). Returns "" or why not.
    static std::string EnsureOffscreen();
    // The framebuffer that stands for the screen: 0 for a window, the
    // off-screen framebuffer otherwise.
    static unsigned ScreenFramebuffer();
    // Resizes the off-screen screen framebuffer to Screen::width x height.
    static void SyncOffscreenSize();
    // Marks whether a context is current (Window and the off-screen path
    // call it). Making one current counts as a new context.
    static void SetAvailable(bool available);
    // Keeps the GL driver loaded for the rest of the process once SDL video
    // is up. Unloading it at exit leaves the driver's one-time allocations
    // without a library to name them, which the leak checker then blames on
    // us; the system frees everything with the process anyway.
    static void HoldDriver();
    // Changes whenever another context becomes current: GL objects made
    // under an older generation belong to a context that is gone or not
    // current, and must be made again rather than used or deleted.
    static uint64_t Generation();
    // Logs "render: no GL context, drawing skipped" the first time only.
    static void NoteSkipped();
};

}  // namespace tf
