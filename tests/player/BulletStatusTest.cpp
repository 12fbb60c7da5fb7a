/*
 * Tests a projectile's damage roll and its first frame. Setting is called directly with the
 * attacker's strength and magic, whereas the clamping of variance and the cast effect need one
 * engine frame to happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "StatusFixture.h"
#include "player/BulletStatusC.h"

using namespace tf;

namespace {

using BulletStatusTest = test::StatusFixture;

TEST_F(BulletStatusTest, SettingRollsOverTheWholeRangeOfStrengthOrMagic) {
    struct Case {
        AtkType type;
        int playerAttack;
        int lowest, highest;  // v x (attack + r) / 100 at both ends
    };
    // v runs from 85 to 114 and r from 10 to 19, and the division truncates. For strength 12 the
    // lowest is 85 x 22 / 100 = 18.7, so 18.
    const Case cases[] = {
        {AtkType::Physic, 12, 85 * 22 / 100, 114 * 31 / 100},  // 18..35
        {AtkType::Magic, 3, 85 * 13 / 100, 114 * 22 / 100},    // 11..25
    };
    GameObject* shark = GameObject::Create("Shark");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* bullet = GameObject::Create("Bite")->AddComponent<BulletStatusC>();
        bullet->AttackType = c.type;
        int lo = INT_MAX, hi = INT_MIN;
        // There are 30 x 10 = 300 pairs of v and r, so 5000 rolls should reach both ends.
        for (int i = 0; i < 5000; ++i) {
            bullet->Setting(12, 3, "Player", shark);
            lo = std::min(lo, bullet->totalDamage);
            hi = std::max(hi, bullet->totalDamage);
        }
        EXPECT_EQ(bullet->playerAttack, c.playerAttack);
        EXPECT_EQ(lo, c.lowest);
        EXPECT_EQ(hi, c.highest);
        EXPECT_EQ(bullet->shooterTag, "Player");
        EXPECT_EQ(bullet->shooter, shark);
    }
}

TEST_F(BulletStatusTest, FirstRunClampsTheSpreadButKeepsTheRolledDamage) {
    // The limits are 1 and 100, tried on, just inside and beyond each.
    const std::pair<int, int> cases[] = {{150, 100}, {100, 100}, {99, 99}, {2, 2},
                                         {1, 1},     {0, 1},     {-5, 1}};
    for (auto [given, clamped] : cases) {
        SCOPED_TRACE(given);
        auto* bullet = GameObject::Create("Shot")->AddComponent<BulletStatusC>();
        bullet->variance = given;
        // Set by hand without Setting, so a first frame that rolled again would show.
        bullet->totalDamage = 42;
        engine.Frame(1 / 60.f);
        EXPECT_EQ(bullet->variance, clamped);
        EXPECT_EQ(bullet->totalDamage, 42);
    }
}

TEST_F(BulletStatusTest, FirstRunSpawnsTheCastEffectWithItsOwnOrientation) {
    GameObject* effect = engine.CreateTemplate("Flash");
    effect->transform().SetRotation(Quat::Euler(0, 90, 0));
    auto* bullet = GameObject::Create("Shot")->AddComponent<BulletStatusC>();
    bullet->transform().SetPosition({3, 4, 5});
    bullet->transform().SetRotation(Quat::Euler(45, 0, 0));
    bullet->CastEffect = effect;
    engine.Frame(1 / 60.f);

    GameObject* copy = GameObject::Find("Flash(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(glm::distance(copy->transform().position(), Vector3(3, 4, 5)), 0, 1e-4f);
    // The bullet gives the position and the template the rotation; with the bullet's own rotation
    // the angle would be about 98 degrees.
    EXPECT_LT(Quat::Angle(copy->transform().rotation(), Quat::Euler(0, 90, 0)), 0.1f);
}

}  // namespace
