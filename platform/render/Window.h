#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace tf {

// The game window and its GL context. One at a time; Instance() is null
// when the game runs without one.
class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Tidefang";
        bool fullscreen = false;
        bool vsync = true;
    };

    // Whether there is a display to open a window on (DISPLAY or
    // WAYLAND_DISPLAY is set). Without one only the off-screen context draws.
    static bool DisplayAvailable();
    // Opens the window with an OpenGL 3.3 core context. Null with the reason
    // in error when there is no display or the window or context fails.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static Window* Instance();

    // Handles every pending SDL event: hands each to the registered handlers,
    // follows resizes into Screen, and quits the engine when the window is
    // closed. Call once a frame before Engine::Frame.
    void PumpEvents();
    // Shows the frame drawn since the last call.
    void Present();
    // Desktop fullscreen; Screen::fullScreen follows.
    void SetFullscreen(bool on);
    bool fullscreen() const;
    bool closeRequested() const { return closeRequested_; }
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* sdlWindow() const { return window_; }

    using EventHandler = std::function<void(const SDL_Event&)>;
    // Every SDL event goes to every handler, in the order they were added.
    // Returns an id for RemoveEventHandler.
    static int AddEventHandler(EventHandler handler);
    static void RemoveEventHandler(int id);

private:
    Window() = default;
    void SyncScreenSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool closeRequested_ = false;
};

}  // namespace tf
