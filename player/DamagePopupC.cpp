/*
 * Start picks a lane from the shared spawn counter, fixes the lifetime and launches the coroutine
 * that keeps raising glide. OnGUI projects the object's world position anew at each draw, so the
 * text stays with its point in the scene while glide lifts it on the screen.
 */
#include "player/DamagePopupC.h"

#include <algorithm>
#include <cmath>

#include "render/Camera.h"

namespace tf {

void DamagePopupC::Reflect(TypeBuilder<DamagePopupC>& t) {
    TF_FIELD(t, targetScreenPosition);
    TF_FIELD(t, damage);
    TF_FIELD(t, duration);
    TF_FIELD(t, glide);
    TF_FIELD(t, fontStyle);
}
TF_REGISTER(DamagePopupC)

void DamagePopupC::Start() {
    const int lane = spawned++ % kLanes;
    // Centre first, then right, then left.
    constexpr float kLean[kLanes] = {0, 1, -1};
    lane_ = kLean[lane] * kLaneWidth;
    // Lanes 0, 1 and 2 add 0, 22 and 44 pixels to the glide the popup came with.
    glide += lane * kLaneLift;
    born_ = Time::time;
    Destroy(&gameObject(), duration);
    StartCoroutine(Glide());
}

Coroutine DamagePopupC::Glide() {
    for (;;) {
        co_await WaitForSeconds(0.03f);
        // Two pixels per 0.03 s come to about 32 over the default half second.
        glide += 2;
    }
}

Vector3 DamagePopupC::WorldToScreenPoint(const Transform& camera, Vector3 world) {
    const Vector3 local = glm::inverse(camera.rotation()) * (world - camera.position());
    const float depth = local.z;
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // A point level with the camera has no projection; the screen centre stands in, which avoids
    // dividing by almost zero.
    if (std::abs(depth) < 1e-6f) {
        return {w / 2, h / 2, depth};
    }
    // The cotangent of half the view angle, about 1.73 for 60 degrees: a point 5.77 up at depth 10
    // gives ndcY 1, the top edge.
    const float f = 1 / std::tan(kFieldOfView * Mathf::Deg2Rad / 2);
    const float ndcX = local.x * f / (depth * (w / h));
    const float ndcY = local.y * f / depth;
    return {(ndcX + 1) * w / 2, (ndcY + 1) * h / 2, depth};
}

void DamagePopupC::OnGUI(Gui& gui) {
    Vector3 p;
    if (const Camera* camera = Camera::main()) {
        p = camera->WorldToScreenPoint(transform().position());
    } else if (GameObject* view = GameObject::FindWithTag("MainCamera")) {
        // A main camera object without a camera yet: a 60 degree view.
        p = WorldToScreenPoint(view->transform(), transform().position());
    } else {
        return;
    }
    // Screen points count y from the bottom and the GUI from the top, hence the flip; subtracting
    // glide moves the text up.
    targetScreenPosition = {p.x - 6 + lane_,
                            static_cast<float>(Screen::height) - p.y - static_cast<float>(glide)};
    // A point behind the camera would otherwise show up mirrored on the screen.
    if (p.z > 0) {
        // Fading a copy keeps the alpha from shrinking further with each draw. At age 0.75 the
        // factor is 0.5.
        GuiStyle style = fontStyle;
        const float age = duration > 0 ? (Time::time - born_) / duration : 0;
        style.textColor.a *= std::clamp(2 * (1 - age), 0.f, 1.f);
        gui.Label(Rect{targetScreenPosition.x, targetScreenPosition.y, 200, 50}, damage, style);
    }
}

}  // namespace tf

TF_ENGINE_STATIC(tf::DamagePopupC::spawned)
