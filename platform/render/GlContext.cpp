/*
 * Tracks whether a GL context is usable on the calling thread and can build an off-screen one in
 * which a framebuffer plays the part of the screen. All of it works on one shared ContextState.
 * EnsureOffscreen starts SDL video, makes a hidden window and context, and checks the framebuffer;
 * ScreenFramebuffer and SyncOffscreenSize later keep that framebuffer at the Screen size.
 * SetAvailable raises a generation number that owners of GL objects compare to learn that their
 * objects need making again.
 */
#include "render/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <thread>

#include "core/Gui.h"
#include "core/Log.h"
#include "render/Window.h"

namespace tf {
namespace {

struct ContextState {
    bool available = false;
    // The thread that last called SetAvailable; Available is false on every other thread, because
    // a GL context is current per thread.
    std::thread::id thread;
    bool skippedNoted = false;
    uint64_t generation = 0;
    std::string offscreenError;  // why the last off-screen attempt failed
    // The off-screen context: a hidden window of SDL's off-screen driver and
    // a framebuffer that stands for the screen.
    SDL_Window* window = nullptr;
    // Kept once made, so that EnsureOffscreen can make the same context current again instead of
    // building a second one.
    SDL_GLContext context = nullptr;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    // The size the renderbuffers were last allocated with, compared with Screen to decide whether
    // they need new storage.
    int width = 0;
    int height = 0;
};

ContextState& State() {
    static ContextState state;
    return state;
}

// Needs the context current. Sizes below 1 are raised to 1, so a Screen of 0 x 600 gives 1 x 600.
// New storage loses the old picture, and framebuffer 0 is bound afterwards, so a caller must bind
// what it draws to after this call.
void ResizeScreenFramebuffer(ContextState& s) {
    int w = std::max(Screen::width, 1), h = std::max(Screen::height, 1);
    if (s.framebuffer && s.width == w && s.height == h) {
        return;
    }
    // The names are generated once and survive a resize; only their storage is replaced, so the
    // framebuffer number handed out earlier stays valid.
    if (!s.framebuffer) {
        glGenFramebuffers(1, &s.framebuffer);
        glGenRenderbuffers(1, &s.color);
        glGenRenderbuffers(1, &s.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, s.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.width = w;
    s.height = h;
}

}  // namespace

bool GlContext::Available() {
    const ContextState& s = State();
    return s.available && s.thread == std::this_thread::get_id();
}

void GlContext::SetAvailable(bool available) {
    ContextState& s = State();
    if (available) {
        // Counts even when the same context becomes current again; marking it unavailable leaves
        // the number alone.
        ++s.generation;
    }
    s.available = available;
    s.thread = std::this_thread::get_id();
}

void GlContext::HoldDriver() {
    static bool held = false;
    // SDL counts library loads, and this one is not matched by an unload. A failed load leaves
    // held false, so a later call tries again.
    if (!held && SDL_GL_LoadLibrary(nullptr) == 0) {
        held = true;
    }
}

std::string GlContext::EnsureOffscreen() {
    ContextState& s = State();
    if (Available()) {
        return {};
    }
    if (s.context) {
        // Made before (a window came and went since): current again.
        SDL_GL_MakeCurrent(s.window, s.context);
        // The size is not checked here; ScreenFramebuffer and SyncOffscreenSize catch up with any
        // change.
        SetAvailable(true);
        return {};
    }
    if (!s.offscreenError.empty()) {
        return s.offscreenError;  // tried once already; it will not work now either
    }
    // Stores the reason, which makes later calls return it at once instead of trying again.
    auto fail = [&s](std::string why) {
        s.offscreenError = "render: no off-screen GL context: " + why;
        Log::Warning(s.offscreenError);
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        return s.offscreenError;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Without a display SDL's own off-screen driver makes an EGL
        // pbuffer context (Mesa draws it in software).
        if (!Window::DisplayAvailable()) {
            // The hint has to be set before the video subsystem starts, since SDL picks its driver
            // then.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return fail(std::string("SDL video: ") + SDL_GetError());
        }
    }
    HoldDriver();
    // SDL reads these attributes when the window and context are created, so they must come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The 64 x 64 size does not limit pictures, which go into the framebuffer sized from Screen.
    s.window = SDL_CreateWindow("Tidefang", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!s.window) {
        return fail(std::string("window: ") + SDL_GetError());
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        // The text is copied before the window is destroyed, as further SDL calls may replace the
        // error.
        std::string why = std::string("context: ") + SDL_GetError();
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return fail(why);
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    SetAvailable(true);
    ResizeScreenFramebuffer(s);
    // Bound again for the check, because ResizeScreenFramebuffer leaves framebuffer 0 bound.
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        SetAvailable(false);
        SDL_GL_DeleteContext(s.context);
        SDL_DestroyWindow(s.window);
        s.context = nullptr;
        s.window = nullptr;
        return fail("the screen framebuffer is incomplete");
    }
    Log::Info("render: off-screen GL context (" +
              std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + "), " +
              std::to_string(s.width) + "x" + std::to_string(s.height));
    return {};
}

uint64_t GlContext::Generation() {
    return State().generation;
}

unsigned GlContext::ScreenFramebuffer() {
    ContextState& s = State();
    if (Window::Instance()) {
        return 0;  // the window's own back buffer
    }
    // Resizing on request means a changed Screen size takes effect the next time the framebuffer
    // is asked for.
    if (s.context && Available()) {
        ResizeScreenFramebuffer(s);
        return s.framebuffer;
    }
    return 0;
}

void GlContext::SyncOffscreenSize() {
    ContextState& s = State();
    if (s.context && Available() && !Window::Instance()) {
        ResizeScreenFramebuffer(s);
    }
}

void GlContext::NoteSkipped() {
    ContextState& s = State();
    if (!s.skippedNoted) {
        s.skippedNoted = true;
        Log::Info("render: no GL context, drawing skipped");
    }
}

}  // namespace tf
