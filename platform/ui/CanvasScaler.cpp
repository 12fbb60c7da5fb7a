/*
 * Works out screen pixels per canvas unit, as a fixed factor or from the screen's ratio to a
 * reference.
 */
#include "ui/CanvasScaler.h"

#include <cmath>
#include "core/GameObject.h"

namespace tf {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    TF_FIELD(t, uiScaleMode);
    TF_FIELD(t, referenceResolution);
    TF_FIELD(t, matchWidthOrHeight);
    TF_FIELD(t, scaleFactor);
}
TF_REGISTER(CanvasScaler)

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        // Canvas divides by this result, so zero or less falls back to 1.
        return scaleFactor > 0 ? scaleFactor : 1.f;
    }
    return ScreenScale(screen, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScreenScale(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1;
    }
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // For 3840x1080 against 1920x1080 at match 0.5, the logs 1 and 0 blend to 0.5, giving 1.414.
    return std::exp2(logWidth + (logHeight - logWidth) * Mathf::Clamp01(match));
}

}  // namespace tf
