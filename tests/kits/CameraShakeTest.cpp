/*
 * Checks that a shake moves the camera's local position by a shrinking random offset and then
 * leaves it exactly where it was. The fixture seeds the random generator and puts the camera at a
 * rest position; each test starts a shake, steps the engine by hand and measures the distance from
 * rest.
 */
#include <gtest/gtest.h>

#include "core/Core.h"
#include "kits/CameraShake.h"

using namespace tf;

namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* camera = nullptr;
    const Vector3 rest{1, 2, -10};

    void SetUp() override {
        Random::InitState(3);
        camera = GameObject::Create("Main Camera");
        camera->transform().SetLocalPosition(rest);
    }
    float Offset() const { return glm::distance(camera->transform().localPosition(), rest); }
};

TEST_F(CameraShakeTest, OffsetDecaysWithinMagnitudeAndTheRestPositionComesBack) {
    CameraShake& shake = CameraShake::ShakeOnce(*camera);
    EXPECT_EQ(camera->GetComponent<CameraShake>(), &shake);
    float largest = 0;
    for (int i = 0; i < 5; ++i) {  // 0.25 s of a 0.3 s shake
        engine.Frame(0.05f);
        largest = std::max(largest, Offset());
        // The offset may point anywhere but never beyond the decayed strength.
        const float limit =
            shake.magnitude * (1 - 0.05f * static_cast<float>(i + 1) / shake.duration);
        // Each axis may use the full limit, so the length can reach limit * sqrt(3). After the
        // fifth frame the limit is magnitude * (1 - 0.25 / 0.3), a sixth of the magnitude.
        EXPECT_LE(Offset(), limit * std::sqrt(3.f) + 1e-4f);
    }
    EXPECT_GT(largest, 0.f);
    engine.Frame(0.1f);
    EXPECT_FALSE(shake.shaking());
    EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, ARepeatedShakeStillReturnsToTheOriginalRest) {
    CameraShake::ShakeOnce(*camera);
    engine.Frame(0.1f);
    ASSERT_GT(Offset(), 0.f);
    // Started while the camera is off its rest; taking the current position as the new rest would
    // leave it displaced for good.
    CameraShake& again = CameraShake::ShakeOnce(*camera);
    EXPECT_EQ(camera->GetComponents<CameraShake>().size(), 1u);
    for (int i = 0; i < 8 && again.shaking(); ++i) {
        engine.Frame(0.05f);
    }
    EXPECT_FALSE(again.shaking());
    EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, SwitchingTheCameraOffMidShakeRestoresIt) {
    CameraShake& shake = CameraShake::ShakeOnce(*camera);
    engine.Frame(0.05f);
    ASSERT_GT(Offset(), 0.f);
    shake.SetEnabled(false);
    EXPECT_EQ(camera->transform().localPosition(), rest);
}

}  // namespace
