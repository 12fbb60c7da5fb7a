/*
 * Chooses among cameras and converts points between world, viewport and screen. Enabled cameras
 * sit in a shared list that OnEnable and OnDisable maintain and Drawing searches. The point
 * conversions work from the transform and lens fields directly instead of the matrices, so a
 * change to the projection has to be made in both places.
 */
#include "render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/Core.h"
#include "render/EnabledList.h"
#include "render/GlContext.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"

namespace tf {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    TF_FIELD(t, fieldOfView);
    TF_FIELD(t, nearClipPlane);
    TF_FIELD(t, farClipPlane);
    TF_FIELD(t, depth);
    TF_FIELD(t, backgroundColor);
    TF_FIELD(t, clearFlags);
    TF_FIELD(t, targetTexture);
    TF_FIELD(t, orthographic);
    TF_FIELD(t, orthographicSize);
    t.Op("Render", &Camera::Render);
}
TF_REGISTER(Camera)

Camera* Camera::main() {
    // The first enabled camera on an active tagged object wins; an object whose cameras are all
    // disabled doesn't end the search.
    for (const Ref<GameObject>& ref : GameObject::FindGameObjectsWithTag("MainCamera")) {
        GameObject* go = ref.Get();
        if (!go || !go->activeInHierarchy()) {
            continue;
        }
        for (Camera* c : go->GetComponents<Camera>()) {
            if (c->enabled()) {
                return c;
            }
        }
    }
    return nullptr;
}

Camera* Camera::Drawing() {
    Camera* best = nullptr;
    for (Camera* c : allCameras()) {
        if (c->targetTexture) {
            continue;
        }
        // Only a strictly greater depth replaces the choice, so among equals the earlier in the
        // list stays: depths 0, 2, 2 pick the second.
        if (!best || c->depth > best->depth) {
            best = c;
        }
    }
    return best;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width : Screen::width;
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height : Screen::height;
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Only position and rotation go in, so the object's scale doesn't distort the view.
    glm::mat4 camToWorld =
        glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The camera looks along +Z; GL's view space looks down -Z.
    return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: 5 at an aspect of 2 shows an area 20 wide
        // and 10 high.
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // Camera-space coordinates with +Z forward.
    Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    float z = local.z;
    Vector2 ndc;
    if (orthographic) {
        ndc = {local.x / (orthographicSize * aspect()), local.y / orthographicSize};
    } else {
        float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Keeps the division finite for points level with the camera. Points behind it keep their
        // negative z, which mirrors x and y, so callers must check the returned z before using
        // them.
        float d = std::abs(z) > 1e-6f ? z : 1e-6f;
        ndc = {local.x / (d * tanHalf * aspect()), local.y / (d * tanHalf)};
    }
    // Maps -1..1 to 0..1. With a 90 degree field of view, a point 10 ahead and 5 up has ndc.y =
    // 0.5 and lands at 0.75. The z returned is the distance along the camera's forward axis, not a
    // depth buffer value.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

// Reverses WorldToViewportPoint, with z again measured along the forward axis. In perspective, z =
// 0 gives the camera's own position for any x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    Vector2 ndc{viewport.x * 2.f - 1.f, viewport.y * 2.f - 1.f};
    float z = viewport.z;
    Vector3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, z};
    } else {
        float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {ndc.x * z * tanHalf * aspect(), ndc.y * z * tanHalf, z};
    }
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // At least 1, so an empty target doesn't divide by zero.
    float w = static_cast<float>(std::max(pixelWidth(), 1));
    float h = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Two points one unit apart in depth give the direction in both projections: rays spread out
    // in perspective and run parallel in orthographic. The ray starts on the near plane, not at
    // the camera.
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
    return {nearPoint, Vec3::Normalized(farPoint - nearPoint)};
}

void Camera::OnEnable() {
    // Must stay paired with the removal in OnDisable, since the list holds plain pointers.
    EnabledList<Camera>::Add(this);
    Engine::Current().System<Renderer>();
}

void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

std::span<Camera* const> Camera::allCameras() {
    return EnabledList<Camera>::All();
}

void Camera::Render() {
    // Asked for a picture: a run without a window gets an off-screen context.
    if (!GlContext::Available()) {
        GlContext::EnsureOffscreen();
    }
    // Nothing here checks enabled(), so a disabled camera can be asked to draw as well.
    Renderer::DrawCamera(*this);
}

}  // namespace tf
