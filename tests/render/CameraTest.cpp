/*
 * Checks the camera's conversions between screen and world, and how the drawing and main cameras
 * are chosen. Screen points are in pixels from the bottom left, with z as the depth in front of
 * the camera. Each test makes its own Engine before any camera, since the cameras are objects of
 * its scene.
 */
#include <gtest/gtest.h>

#include "core/Core.h"
#include "render/Camera.h"
#include "render/RenderTexture.h"

using namespace tf;

namespace {

// euler is in degrees. The object stays in the scene until it is destroyed, so a test that loops
// has to remove it.
Camera* MakeCamera(const char* name, Vector3 position, Vector3 euler, float depth = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetRotation(Quat::Euler(euler.x, euler.y, euler.z));
    auto* c = go->AddComponent<Camera>();
    c->depth = depth;
    return c;
}

}  // namespace

// The point conversions need no GL: they are what UI markers and clicks use.
TEST(CameraMath, ScreenPointsRoundTrip) {
    Engine engine;
    struct Case {
        Vector3 position, euler;
        bool orthographic;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, false},
        {{5, 3, -10}, {20, 45, 0}, false},
        {{-2, 8, 4}, {60, -130, 10}, false},
        {{1, 2, 3}, {10, 30, 0}, true},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera("Cam", c.position, c.euler);
        cam->orthographic = c.orthographic;
        // The z values 1, 25 and 300 put the points near, midway and far, as an error may grow
        // with depth.
        for (Vector3 screen : {Vector3(0, 0, 1), Vector3(960, 540, 25), Vector3(1700, 90, 300)}) {
            Vector3 world = cam->ScreenToWorldPoint(screen);
            Vector3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 0.05f);
            EXPECT_NEAR(back.y, screen.y, 0.05f);
            EXPECT_NEAR(back.z, screen.z, 1e-3f);
            // A ray through the screen point passes through the world point.
            Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
            Vector3 toPoint = world - ray.origin;
            // The cross product is zero when the point lies on the ray's line. It would also be
            // zero behind the origin, so the dot product must be positive as well.
            EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0, 1e-2f);
            EXPECT_GT(glm::dot(ray.direction, toPoint), 0);
        }
        DestroyImmediate(&cam->gameObject());
    }
}

TEST(CameraMath, ProjectionMatchesScreenPoint) {
    Engine engine;
    Camera* cam = MakeCamera("Cam", {3, 1, -5}, {15, 25, 0});
    Vector3 world{6, 2, 10};
    glm::vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(world, 1);
    Vector3 screen = cam->WorldToScreenPoint(world);
    // Clip coordinates divided by w run from -1 to 1 across the view; halving and adding 0.5 maps
    // them to 0 to 1, so 0 falls on the middle pixel.
    EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * Screen::width, screen.x, 0.05f);
    EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * Screen::height, screen.y, 0.05f);
    // In a perspective projection clip.w is the depth along the view.
    EXPECT_NEAR(clip.w, screen.z, 1e-3f);
}

TEST(CameraMath, PointsBehindHaveNegativeDepthAndCentreIsMiddle) {
    Engine engine;
    Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 90, 0});  // looks along +X
    EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0);
    Vector3 ahead = cam->WorldToScreenPoint({10, 0, 0});
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_NEAR(ahead.x, Screen::width / 2.f, 0.05f);
    EXPECT_NEAR(ahead.y, Screen::height / 2.f, 0.05f);
    // Up in the world is up on the screen (origin bottom left), right is right.
    EXPECT_GT(cam->WorldToScreenPoint({10, 2, 0}).y, ahead.y);
    // Facing +X, the camera has -Z on its right.
    EXPECT_GT(cam->WorldToScreenPoint({10, 0, -2}).x, ahead.x);
}

TEST(CameraChoice, DrawingIsHighestDepthOnScreenAndMainIsTagged) {
    Engine engine;
    Camera* low = MakeCamera("Low", {}, {}, -1);
    Camera* high = MakeCamera("High", {}, {}, 5);
    // Has the highest depth, yet must not be chosen because it draws into a texture.
    Camera* offscreen = MakeCamera("Target", {}, {}, 10);
    RenderTexture target(16, 16);
    offscreen->targetTexture = &target;
    EXPECT_EQ(Camera::Drawing(), high);
    high->SetEnabled(false);
    EXPECT_EQ(Camera::Drawing(), low);
    high->SetEnabled(true);
    // Switching off the whole object must count the same as disabling the component above.
    high->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Drawing(), low);

    // Having cameras in the scene is not enough; until one carries the tag there is no main
    // camera.
    EXPECT_EQ(Camera::main(), nullptr);
    low->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), low);
}
