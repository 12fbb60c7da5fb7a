/*
 * Opens the one SDL window with its OpenGL context and passes its events to the engine and to
 * registered handlers. Open sets gInstance and the destructor clears it, so a second window can
 * open only after the first is destroyed. Handlers sit in a static map outside the window, so they
 * outlast it. Resizes and fullscreen changes both go through SyncScreenSize, which writes the
 * drawable size to Screen.
 */
#include "render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <map>

#include "core/Engine.h"
#include "core/Gui.h"
#include "core/Log.h"
#include "render/GlContext.h"

namespace tf {
namespace {

Window* gInstance = nullptr;

// Built on first use, so code running during static initialisation can register too. Ids grow and
// the map sorts by id, which makes handlers run in the order they were added.
std::map<int, Window::EventHandler>& Handlers() {
    static std::map<int, Window::EventHandler> handlers;
    return handlers;
}

int gNextHandlerId = 1;

}  // namespace

bool Window::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// If the window or context fails, whatever was already created is destroyed and gInstance stays
// null, so Open can be tried again.
std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    if (gInstance) {
        error = "render: a window is already open";
        return nullptr;
    }
    if (!DisplayAvailable()) {
        error = "render: no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("render: SDL video: ") + SDL_GetError();
        return nullptr;
    }
    GlContext::HoldDriver();
    // SDL reads these attributes while it creates the window and context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* sdl =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!sdl) {
        error = std::string("render: window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    if (!context) {
        error = std::string("render: OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(sdl);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(sdl, context);
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        SDL_GL_SetSwapInterval(0);  // no vsync here: the frame timer still runs
    }
    std::unique_ptr<Window> w(new Window());
    w->window_ = sdl;
    w->context_ = context;
    gInstance = w.get();
    GlContext::SetAvailable(true);
    // Has to precede the log line, which prints the size from Screen. That size is in pixels and
    // on a high-DPI display can exceed options.width and options.height.
    w->SyncScreenSize();
    Screen::fullScreen = options.fullscreen;
    Log::Info("render: window " + std::to_string(Screen::width) + "x" +
              std::to_string(Screen::height) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

Window::~Window() {
    GlContext::SetAvailable(false);
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    // SDL video stays up for the rest of the process: the GL driver keeps
    // state per display connection that it only lets go of with the process.
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

Window* Window::Instance() {
    return gInstance;
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // SDL can report one close twice, as a window close and as a quit; the flag lets only
            // the first reach Quit.
            if (!closeRequested_) {
                closeRequested_ = true;
                if (Engine* engine = Engine::TryCurrent()) {
                    engine->Quit();
                }
            }
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            // Done before the handlers below run, so they already find the new size in Screen.
            SyncScreenSize();
        }
        // Copied so that a handler may add or remove handlers.
        auto handlers = Handlers();
        // The copy is made per event: a handler removed during this loop still gets the current
        // event, and one added starts with the next.
        for (auto& [id, handler] : handlers) {
            handler(event);
        }
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("render: fullscreen: ") + SDL_GetError());
        return;
    }
    // Reached only once SDL has accepted the change, so a refused one leaves Screen as it was.
    Screen::fullScreen = on;
    SyncScreenSize();
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::SyncScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A zero size is ignored and the last usable one kept, so an aspect ratio taken from Screen
    // does not divide by a zero written here.
    if (w > 0 && h > 0) {
        Screen::width = w;
        Screen::height = h;
    }
}

int Window::AddEventHandler(EventHandler handler) {
    int id = gNextHandlerId++;
    Handlers()[id] = std::move(handler);
    return id;
}

void Window::RemoveEventHandler(int id) {
    Handlers().erase(id);
}

}  // namespace tf
