/*
 * Places a canvas in its tree, converts between screen pixels and canvas units, and keeps the
 * canvas listed in UiSystem while it is enabled. Screen-space sizes and both point conversions go
 * through scaleFactor(), so they agree with each other.
 */
#include "ui/Canvas.h"

#include "core/Engine.h"
#include "core/Gui.h"
#include "ui/CanvasScaler.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

namespace tf {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    TF_FIELD(t, renderMode);
    TF_FIELD(t, sortingOrder);
}
TF_REGISTER(Canvas)

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            // No early exit: each canvas found higher up replaces the last, so the outermost wins.
            root = c;
        }
    }
    return *root;
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        return 1;
    }
    Vector2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) {
        return scaler->ScaleFor(screen);
    }
    // Match 0 follows the width alone: a 2560x1080 screen gives 2560 / 1920 = 1.333, and size()
    // then returns 1920x810.
    return CanvasScaler::ScreenScale(screen, kReferenceResolution, 0);
}

Vector2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* r = GetComponent<RectTransform>();
        return r ? r->sizeDelta : kReferenceResolution;
    }
    // Without this, a screen that has no size yet would give a canvas of zero or negative size.
    if (Screen::width <= 0 || Screen::height <= 0) {
        return kReferenceResolution;
    }
    Vector2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    return screen / scaleFactor();
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    return screen / scaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    return canvasPoint * scaleFactor();
}

void Canvas::OnEnable() {
    Engine::Current().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Unlike OnEnable, this accepts an engine without a UiSystem, where there is no list to leave.
    if (UiSystem* ui = Engine::Current().FindSystem<UiSystem>()) {
        ui->RemoveCanvas(*this);
    }
}

}  // namespace tf
