#pragma once

#include <span>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Math.h"
#include "render/Ray.h"

namespace tf {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
TF_ENUM_NAMES(CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing")

// A view of the world. The camera looks along its transform's forward (+Z);
// the screen shows the enabled camera with the highest depth that has no
// target texture. The matrices and point conversions need no GL context.
class Camera : public Behaviour {
public:
    TF_COMPONENT(Camera, Behaviour)

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Ref<RenderTexture> targetTexture;  // null: the screen
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    // The camera the screen shows: enabled, on an active object, no target
    // texture, highest depth (the first found among equals).
    static Camera* Drawing();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to camera space in GL's convention (camera looks down -Z).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // x, y in pixels with the origin at the bottom left; z is the distance in
    // front of the camera along its forward (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // As WorldToScreenPoint with x, y from 0 to 1 across the view.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at screen x, y (pixels) and z units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenWithDepth) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportWithDepth) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // Draws the world through this camera now, into its target texture or
    // the screen. Does nothing without a GL context.
    void Render();

    // An enabled camera makes sure the renderer takes part in the frame.
    void OnEnable() override;
    void OnDisable() override;

    // Cameras on active objects that are enabled, in the order they were enabled.
    static std::span<Camera* const> allCameras();
};

}  // namespace tf
