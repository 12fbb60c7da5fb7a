#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Reflection.h"

namespace tf {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
TF_ENUM_NAMES(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

// How a screen-space canvas on the same object sizes its units. Scaling
// with the screen keeps the layout of the reference resolution on any
// screen: the scale blends (in log space) between the width ratio
// (matchWidthOrHeight 0) and the height ratio (1).
class CanvasScaler : public Behaviour {
public:
    TF_COMPONENT(CanvasScaler, Behaviour)

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(Vector2 screen) const;
    // The scale that fits a reference resolution to a screen.
    static float ScreenScale(Vector2 screen, Vector2 reference, float match);
};

}  // namespace tf
