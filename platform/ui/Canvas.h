#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Reflection.h"

namespace tf {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
TF_ENUM_NAMES(CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")

// The root of a tree of UI elements. Screen-space canvases cover the screen,
// measured in canvas space (see RectTransform): the screen divided by the
// canvas's scale factor, which its CanvasScaler decides (without one the
// canvas scales with the screen from a 1920×1080 reference). They draw over
// the scene, by sortingOrder (higher on top; equal orders in the order the
// canvases were enabled), and receive the pointer. A world-space canvas
// (creatures' health bars) is as large as its own rectangle and is placed in
// the scene by its Transform; it takes no pointer presses.
//
// A disabled canvas draws nothing and takes no presses; the objects below it
// stay active. A canvas below another canvas is nested: it belongs to the
// outer one's tree and only hides its own part when disabled.
class Canvas : public Behaviour {
public:
    TF_COMPONENT(Canvas, Behaviour)
    static constexpr Vector2 kReferenceResolution{1920, 1080};

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // No canvas above this one.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // Screen pixels per canvas unit (1 for a world-space canvas).
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vector2 size() const;
    // Screen pixels (origin bottom left) to canvas space and back.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
