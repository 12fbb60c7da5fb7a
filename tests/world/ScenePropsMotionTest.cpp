/*
 * Moves and spins props for a set number of frames and compares the result with simple arithmetic.
 * The bobbing test repeats at three frame lengths, since reversals fall on whole frames and coarse
 * steps overshoot more.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Core.h"
#include "world/RotateObjectC.h"
#include "world/UpDownObjectC.h"

using namespace tf;

namespace {

TEST(UpDownObjectC, ReturnsNearItsStartAfterEveryPairOfSwings) {
    for (float dt : {1 / 60.f, 1 / 30.f, 0.07f}) {
        SCOPED_TRACE(dt);
        Engine engine;
        auto* buoy = GameObject::Create("Buoy")->AddComponent<UpDownObjectC>();
        const float step = 5 * dt;
        float highest = 0;
        int pairs = 0;
        float lastMoveY = buoy->moveY;
        // Four pairs of one-second swings take a little over 8 s, so the 10 s bound ends the loop
        // if the object stops reversing.
        for (int frame = 0; frame < 10 / dt && pairs < 4; ++frame) {
            engine.Frame(dt);
            const float y = buoy->transform().position().y;
            highest = std::max(highest, y);
            if (lastMoveY < 0 && buoy->moveY > 0) {  // a rise and a fall are over
                ++pairs;
                // The allowance stays at one step for every pair, so an error that adds up from
                // swing to swing is caught.
                EXPECT_LE(std::abs(y), step + 1e-4f) << "after pair " << pairs;
            }
            lastMoveY = buoy->moveY;
        }
        EXPECT_EQ(pairs, 4);
        // About a second of rising at 5 units per second: the reversal comes
        // in the frame after wait reaches duration.
        EXPECT_GE(highest, 5 - 1e-3f);
        EXPECT_LE(highest, 5 + 2.5f * step);
    }
}

TEST(ScenePropMotion, FollowsTheObjectsOwnAxes) {
    Engine engine;
    auto* go = GameObject::Create("Pivot");
    go->transform().SetLocalRotation(Quat::Euler(0, 0, 90));  // own up is world -X
    auto* mover = go->AddComponent<UpDownObjectC>();
    // Keeps the mover from reversing within the second measured, so it travels 5 units along its
    // own up, to x -5. The spin is about that same axis and leaves the direction unchanged.
    mover->duration = 100;
    auto* spinner = go->AddComponent<RotateObjectC>();
    spinner->rotateY = 90;
    for (int i = 0; i < 50; ++i) {
        engine.Frame(0.02f);
    }
    const Quaternion expected = Quat::Euler(0, 0, 90) * Quat::Euler(0, 90, 0);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_GT(std::abs(glm::dot(go->transform().rotation(), expected)), 0.9999f);
    const Vector3 p = go->transform().position();
    EXPECT_NEAR(p.x, -5, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.01f);
}

}  // namespace
