#pragma once

#include "core/Engine.h"
#include "render/RenderStats.h"

namespace tf {

class Camera;

// Something drawn over the 3D view of the screen (UI, help). Overlays draw
// in ascending Order() after the scene, into whatever stands for the screen
// at the time: the window, a screenshot, a render texture of the screen.
// The GL context is current during Draw.
class RenderOverlay {
public:
    virtual ~RenderOverlay();
    virtual int Order() const { return 0; }
    virtual void Draw(int width, int height) = 0;
};

// Draws the frame: the camera the screen shows (Camera::Drawing), then
// every overlay. Does nothing (and says so once) without a GL context.
class Renderer : public EngineSystem {
public:
    int Order() const override { return 100; }
    void Render() override;

    // Draws the screen's picture (scene + overlays) into the framebuffer
    // bound now, width x height pixels. Used by Render and screenshots.
    static void DrawScreen(int width, int height);
    // Draws one camera's view into its target texture, or into the
    // framebuffer that stands for the screen. No-op without a GL context.
    static void DrawCamera(Camera& camera);

    // Overlays are not owned; an overlay removes itself before it dies.
    static void AddOverlay(RenderOverlay* overlay);
    static void RemoveOverlay(RenderOverlay* overlay);

    // What the last drawn camera view cost.
    static const RenderStats& lastFrame();

    // Whether Render draws the screen every frame. A headless run turns it
    // off: its off-screen context only draws when a picture is asked for.
    static inline bool drawEveryFrame = true;

    // Physics collider outlines over the scene (F3 toggles it in a window).
    static inline bool showPhysicsDebug = false;
};

}  // namespace tf
