/*
 * Draws small scenes on a 320 by 180 screen and judges them by pixels read back and by the
 * renderer's counters. A test builds its objects, runs Engine::Frame where it needs one, takes a
 * picture with Capture, then samples it at points that WorldToScreenPoint gives for known world
 * positions. The helpers average a few pixels and reduce colours to one number, which lets the
 * thresholds be loose enough for lighting and edges. RenderSettings, Renderer and
 * RenderTexture::active are static, so a value set there applies to whatever is drawn next and not
 * to one object.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "RenderFixture.h"
#include "anim/Animation.h"
#include "anim/AnimationClip.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsDebug.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"
#include "render/Texture2D.h"

using namespace tf;
using tf::test::RenderFixture;

namespace {

// Sums the differences over the three channels and ignores alpha, so with channels from 0 to 1 the
// result runs from 0 to 3. A limit of 0.1 is therefore shared by all three channels: {1, 0, 1}
// against {0.2, 0.3, 0.9} gives 0.8 + 0.3 + 0.1 = 1.2.
float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// How much redder than green and blue a colour is.
float Redness(Color c) {
    // Greys and yellows give 0, the unlit box colour {0.9, 0.1, 0.1} gives 0.8, and a colour led
    // by green or blue is negative. That is why a test can tell box from sky by the sign alone.
    return c.r - std::max(c.g, c.b);
}

// Mean colour of a small square around a screen point (origin bottom left).
Color Around(const Texture2D& image, Vector3 screen, int half = 2) {
    // With half = 2 this averages 5 x 5 = 25 pixels. The point's fractions are cut off and its z
    // is ignored. Nothing is clipped here, so points near an edge pass their coordinates on to
    // GetPixel as they are.
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = -half; y <= half; ++y) {
        for (int x = -half; x <= half; ++x) {
            Color c =
                image.GetPixel(static_cast<int>(screen.x) + x, static_cast<int>(screen.y) + y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
            ++n;
        }
    }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

// Draws a flat colour over the whole screen's bottom-left quarter.
class QuarterOverlay : public RenderOverlay {
public:
    void Draw(int width, int height) override {
        // glClear obeys the scissor rectangle but not the viewport, so the scissor test is what
        // confines the colour: 80 by 45 pixels on a 320 by 180 screen. It has to be turned off
        // again afterwards, or later drawing in the same context would be clipped too.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, width / 4, height / 4);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

class RenderPicture : public RenderFixture {
protected:
    // A red box in front of the camera, a far grey box, sunlight from
    // behind the camera.
    void BuildScene() {
        camera = MakeCamera({0, 0, 0});
        camera->clearFlags = CameraClearFlags::Skybox;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetRotation(Quat::Euler(40, 20, 0));
        sun->AddComponent<Light>();
        // The boxes sit on opposite sides of the view axis, this one at x / z = -0.19 and the far
        // one at 0.1, so neither hides the other at its centre.
        nearBox = Place(BoxModel("test_red_box", {0.9f, 0.1f, 0.1f}), {-1.5f, 0, 8});
        farBox = Place(BoxModel("test_grey_box", {0.6f, 0.6f, 0.6f}, 30), {40, 0, 400});
        engine.Frame(1 / 60.f);
    }

    std::unique_ptr<Texture2D> Capture() {
        std::string error;
        // The check is an EXPECT because the ASSERT macros return void and can't be used in a
        // function with a result. A failed capture is recorded and the pointer is still handed to
        // the caller.
        auto image = CaptureScreen(error);
        EXPECT_EQ(error, "");
        return image;
    }

    // BuildScene fills all three pointers. Tests that make their own scene set only the camera,
    // and the boxes stay null there.
    Camera* camera = nullptr;
    ModelRenderer* nearBox = nullptr;
    ModelRenderer* farBox = nullptr;
};

}  // namespace

TEST_F(RenderPicture, BoxColourWhereItProjectsAndFogOverTheDistance) {
    BuildScene();
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.1f, 0.8f, 0.3f, 1};
    RenderSettings::fogDensity = 0.01f;
    // The fog was switched on after BuildScene ran its frame and no other frame follows, so the
    // picture depends on CaptureScreen drawing the scene anew with the current settings.
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, Screen::width);
    EXPECT_EQ(image->height, Screen::height);

    Color box = Around(*image, camera->WorldToScreenPoint(nearBox->transform().position()));
    EXPECT_GT(box.r, 0.6f) << "the lit face";
    EXPECT_GT(Redness(box), 0.4f);
    // 400 units away at density 0.01 less than 2% of the box's own colour is left.
    Color far = Around(*image, camera->WorldToScreenPoint(farBox->transform().position()));
    // Exponential fog leaves exp(-0.01 x 400), about 0.018. Even colours that differ by the full 3
    // would then end up only 0.055 apart, well inside the limit.
    EXPECT_LT(Distance(far, RenderSettings::fogColor), 0.1f)
        << far.r << " " << far.g << " " << far.b;
    // The sky above is at the far plane: fog too.
    Color sky = Around(*image, {Screen::width * 0.5f, Screen::height * 0.95f, 0});
    EXPECT_LT(Distance(sky, RenderSettings::fogColor), 0.1f);
}

// Linear fog leaves the near box (8 units) whole when it starts past it and
// covers the far one (400) when it ends before its front; a camera below the water
// level sees the water's fog and colour instead, one above it the air's;
// what the fog covers wholly is not drawn at all.
TEST_F(RenderPicture, LinearFogAndTheWaterFogBelowTheWaterLevel) {
    BuildScene();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.9f, 0.9f, 0.2f, 1};
    // Linear fog grows from nothing at the start to full at the end. The near box at 8 is before
    // 20, while the far box, 30 units wide and centred at 400, has its front face at 385, past
    // 380.
    RenderSettings::fogStartDistance = 20;
    RenderSettings::fogEndDistance = 380;  // the far box's front is past it, not all of it
    RenderSettings::waterFog = true;
    RenderSettings::waterFogColor = {0.05f, 0.5f, 0.45f, 1};
    RenderSettings::waterFogStart = 2;
    RenderSettings::waterFogEnd = 12;
    struct Case {
        const char* where;
        float waterLevel;  // the camera is at 0
        Color fog;
        float nearRedness;  // at least (air) or at most (water)
        int drawn;          // boxes: the far one is left out where fog hides it
    };
    // The fog colours are copied from RenderSettings when this array is initialised, so it has to
    // come after the assignments above.
    const Case cases[] = {
        {"in the air", -1, RenderSettings::fogColor, 0.4f, 2},
        {"under water", 1, RenderSettings::waterFogColor, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RenderSettings::waterLevel = c.waterLevel;
        engine.Frame(1 / 60.f);
        // Read before Capture, so the count belongs to the frame just run with this case's water
        // level.
        EXPECT_EQ(Renderer::lastFrame().instances, c.drawn);
        auto image = Capture();
        ASSERT_TRUE(image);
        Color box = Around(*image, camera->WorldToScreenPoint(nearBox->transform().position()));
        Color far = Around(*image, camera->WorldToScreenPoint(farBox->transform().position()));
        Color sky = Around(*image, {Screen::width * 0.5f, Screen::height * 0.95f, 0});
        EXPECT_LT(Distance(far, c.fog), 0.1f) << far.r << " " << far.g << " " << far.b;
        EXPECT_LT(Distance(sky, c.fog), 0.1f) << sky.r << " " << sky.g << " " << sky.b;
        if (c.waterLevel < 0) {
            EXPECT_GT(Redness(box), c.nearRedness) << "before the fog starts: the box's own colour";
        } else {
            // 8 units into fog from 2 to 12: 40% of the box is left.
            EXPECT_LT(Redness(box), c.nearRedness);
            // Without lighting, 40% of {0.9, 0.1, 0.1} mixed with 60% of {0.05, 0.5, 0.45} gives
            // red 0.39 and green 0.34. Redness is then about 0.05: above zero, yet far below the
            // 0.3 allowed.
            EXPECT_GT(Redness(box), 0.f) << "still a red box in the water";
        }
    }
}

TEST_F(RenderPicture, WithoutFogTheSkyIsAGradientAndTheBoxMovesWithTheCamera) {
    BuildScene();
    auto before = Capture();
    ASSERT_TRUE(before);
    // Rows count from the bottom, so this pixel is near the top of the sky. The next one is at the
    // right edge just above the middle row, close to the horizon of a level camera.
    Color top = before->GetPixel(Screen::width / 2, Screen::height - 2);
    Color low = before->GetPixel(Screen::width - 2, Screen::height / 2 + 2);
    EXPECT_GT(Distance(top, low), 0.05f) << "the sky should not be one flat colour";
    // Taken before the camera turns, because the same call gives another point afterwards.
    Vector3 boxAt = camera->WorldToScreenPoint(nearBox->transform().position());

    // The box stands atan(1.5 / 8), about 10.6 degrees, left of the view axis. After the turn it
    // is about 9.4 degrees to the right of it.
    camera->transform().SetRotation(Quat::Euler(0, -20, 0));  // turn left: the box moves right
    engine.Frame(1 / 60.f);
    auto after = Capture();
    Vector3 movedTo = camera->WorldToScreenPoint(nearBox->transform().position());
    ASSERT_GT(movedTo.x, boxAt.x + 20);
    EXPECT_GT(Redness(Around(*after, movedTo)), 0.4f);
    EXPECT_GT(Redness(Around(*before, boxAt)), 0.4f);
    // The box's old place must show sky, whose strongest channel isn't red.
    EXPECT_LT(Redness(Around(*after, boxAt)), 0.f);
}

TEST_F(RenderPicture, SolidColourClearAndOverlaysAreInThePicture) {
    camera = MakeCamera({0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.2f, 0.3f, 0.9f, 1};
    QuarterOverlay overlay;
    Renderer::AddOverlay(&overlay);
    auto image = Capture();
    // The renderer was given the address of a local object, so it has to be removed before the
    // test ends. It comes before the ASSERT, which would return from the test and skip it.
    Renderer::RemoveOverlay(&overlay);
    ASSERT_TRUE(image);
    // Five pixels in from the top right corner is outside the overlay's rectangle and must show
    // the camera's background. Pixel (3, 3) is inside it.
    EXPECT_LT(Distance(image->GetPixel(Screen::width - 5, Screen::height - 5), {0.2f, 0.3f, 0.9f}),
              0.03f);
    EXPECT_LT(Distance(image->GetPixel(3, 3), {1, 0, 1}), 0.03f);
}

TEST_F(RenderPicture, CameraIntoRenderTextureGivesAPngOfItsSize) {
    BuildScene();
    RenderTexture target(96, 64);
    ASSERT_TRUE(target.Create());
    camera->targetTexture = &target;
    camera->Render();
    // ReadPixels takes its pixels from the active render texture, so this is set before the read.
    // Both this pointer and the camera's refer to a local object and are cleared before it goes
    // away.
    RenderTexture::active = &target;
    Texture2D image(96, 64, TextureFormat::RGB24);
    image.ReadPixels({0, 0, 96, 64}, 0, 0);
    RenderTexture::active = nullptr;
    camera->targetTexture = nullptr;
    // Aspect 1.5 instead of the screen's: the box lands where this camera puts it.
    Vector3 box = camera->WorldToScreenPoint(nearBox->transform().position());
    // The point is in screen pixels and is scaled to the texture, by 96 / 320 = 0.3 across and 64
    // / 180, about 0.36, upwards.
    EXPECT_GT(Redness(image.GetPixel(static_cast<int>(box.x * 96 / Screen::width),
                                     static_cast<int>(box.y * 64 / Screen::height))),
              0.4f);

    std::vector<uint8_t> png = image.EncodeToPNG();
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk: 4 length, 4 type, 13 data, 4
    // checksum. Passing 33 bytes makes the fixed offsets below valid: type at 12, width at 16,
    // height at 20, colour type at 25.
    ASSERT_GT(png.size(), 33u);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
    auto be32 = [&](size_t at) {
        // PNG stores numbers with the highest byte first, so 96 is the bytes 0, 0, 0, 96.
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    EXPECT_EQ(be32(16), 96);
    EXPECT_EQ(be32(20), 64);
    EXPECT_EQ(png[25], 2);  // colour type RGB
}

TEST_F(RenderPicture, ThousandInstancesOfFiveModelsStayUnderFiftyDrawCalls) {
    // Looking down 30 degrees from a height of 40, the view axis meets the ground about 69 units
    // ahead, at z = 9, which is inside the block of fish.
    camera = MakeCamera({0, 40, -60}, {30, 0, 0});
    Ref<Model> models[5];
    // The five models differ only in name and in the fin's green, from 0.3 at m = 0 to 0.7 at m =
    // 4.
    for (int m = 0; m < 5; ++m) {
        Json doc = {{"parts",
                     {{{"name", "body"}, {"shape", "ellipsoid"}, {"size", {0.4, 0.5, 1.2}}},
                      {{"name", "tail"},
                       {"parent", "body"},
                       {"shape", "cone"},
                       {"size", {0.3, 0.5}},
                       {"position", {0, 0, -0.6}},
                       {"rotation", {-90, 0, 0}}},
                      {{"name", "fin"},
                       {"parent", "body"},
                       {"shape", "box"},
                       {"size", {0.05, 0.3, 0.3}},
                       {"position", {0, 0.3, 0}},
                       {"color", {0.2, 0.3 + 0.1 * m, 0.8}}}}}};
        models[m] = Ref<Model>(&Model::Register(Model::FromJson(doc, "fish" + std::to_string(m))));
    }
    for (int i = 0; i < 1000; ++i) {
        // Fills 40 columns, 5 rows and 5 layers. For i = 999 the column is 39, the row 4 and the
        // layer 4, which gives x = 28.5, y = 6 and z = 12 + 4 = 16.
        Place(models[i % 5],
              {(i % 40) * 1.5f - 30, (i / 40 % 5) * 1.5f, (i / 200) * 3.f + (i / 40 % 5)})
            ->color = {1, 1 - (i % 7) * 0.1f, 1, 1};
    }
    engine.Frame(1 / 60.f);
    const RenderStats& stats = Renderer::lastFrame();
    EXPECT_EQ(stats.instances, 1000);
    // The seven tints are there to strain this limit: one draw for each mix of model, part and
    // tint would take 5 x 3 x 7 = 105 calls, so instances with different tints have to share a
    // call.
    EXPECT_LE(stats.drawCalls, 50);
    EXPECT_GE(stats.drawCalls, 15);  // 5 models x 3 parts, plus the sky
    EXPECT_GT(stats.triangles, 1000 * 3);

    // Turned away, nothing is drawn but the sky.
    camera->transform().SetRotation(Quat::Euler(0, 180, 0));
    // The counters describe a drawn frame, so the turned camera needs one of its own. All fish
    // have z of 0 or more and the camera is at -60, which puts them behind it.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Renderer::lastFrame().instances, 0);
    EXPECT_EQ(Renderer::lastFrame().drawCalls, 1);
}

TEST_F(RenderPicture, PhysicsViewOutlinesColliders) {
    camera = MakeCamera({0, 1, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({0, 1, 6});
    // The crate has a collider and no renderer, so only the debug view can put it in the picture.
    // That is why the first count must be 0.
    crate->AddComponent<BoxCollider>()->size = {2, 2, 2};
    engine.Frame(1 / 60.f);
    auto outlinePixels = [&] {
        auto image = Capture();
        int n = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                // The comparison adds 1 for a pixel close to the outline colour and 0 for others.
                n += Distance(image->GetPixel(x, y), PhysicsDebugColors::kStatic) < 0.1f;
            }
        }
        return n;
    };
    EXPECT_EQ(outlinePixels(), 0);
    Renderer::showPhysicsDebug = true;
    int shown = outlinePixels();
    // Put back straight after the picture, since the flag is static and would outlive this test.
    Renderer::showPhysicsDebug = false;
    EXPECT_GT(shown, 100);
}

TEST_F(RenderPicture, PartsFollowTheAnimationOfTheNearestAnimatedParent) {
    camera = MakeCamera({0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    AnimationClip& slide = AnimationClip::Create("test_slide", 0.1f, WrapMode::ClampForever);
    // The track is matched to a part by name, and "box" is the name BoxModel gives its only part.
    slide.AddKeys("box", Channel::PositionX, {{0, 0}, {0.1f, 3}});
    GameObject* rig = GameObject::Create("Rig");
    rig->transform().SetPosition({0, 0, 10});
    auto* animation = rig->AddComponent<Animation>();
    animation->clip = &slide;
    animation->Play();
    GameObject* body = GameObject::Create("Body", &rig->transform());
    auto* renderer = body->AddComponent<ModelRenderer>();
    renderer->model = BoxModel("test_slid_box", {0.9f, 0.1f, 0.1f}, 1);
    // Twenty frames are about 0.33 s, well past the 0.1 s clip, so ClampForever must be holding
    // the last key, x = 3.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(1 / 60.f);
    }
    ASSERT_EQ(renderer->CurrentPose(), &animation->pose());
    auto image = Capture();
    // The rig is at z = 10 and the slide adds 3 to x. The box is 1 wide and covers x from 2.5 to
    // 3.5, so its starting place at x = 0 must be black again.
    EXPECT_GT(Redness(Around(*image, camera->WorldToScreenPoint({3, 0, 10}))), 0.3f);
    EXPECT_LT(Redness(Around(*image, camera->WorldToScreenPoint({0, 0, 10}))), 0.1f);
}
