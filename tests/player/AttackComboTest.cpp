/*
 * Drives the attack controller through the fixture's shark with simulated keys or direct
 * MagicAttack calls, steps 50 ms frames, then checks its state and the "Bite" and "Ball" copies in
 * the scene. Each test builds its own shark with MakeShark and changes fields in the callback
 * where they must be set before the controller wakes. Tests that loop over cases share one engine,
 * so they compare spawn counts with a count taken beforehand and remove the shark before the next
 * round.
 */
#include <gtest/gtest.h>

#include "anim/Animation.h"
#include "player/AttackFixture.h"

namespace tf::test {
namespace {

using AttackCombo = AttackFixture;

// A second press shortly after the first swing continues the combo; one
// that comes more than 0.5 s past nextFire starts over at the first swing.
TEST_F(AttackCombo, PressAfterTheResetDelayRestartsTheCombo) {
    struct Case {
        float gapPastNextFire;
        int swingAfterSecondPress;
    };
    // The gaps lie on both sides of the 0.5 s limit. The wait overshoots by up to a frame and the
    // press takes another, so the first case lands at no more than about 0.3 s and still
    // continues.
    for (Case k : {Case{0.2f, 2}, Case{0.7f, 1}}) {
        SCOPED_TRACE(k.gapPastNextFire);
        const int before = Spawned("Bite");
        MakeShark();
        Run(1);
        PressAttack();
        Run(0.4f);
        ASSERT_EQ(attack->c, 1);
        // The first swing must be over here, or the second press would test an attack made during
        // a swing instead of the reset delay.
        ASSERT_FALSE(attack->isCasting);
        const float due = attack->nextFire + k.gapPastNextFire;
        while (Time::time < due) {
            engine.Frame(0.05f);
        }
        PressAttack();
        Run(0.4f);
        EXPECT_EQ(attack->c, k.swingAfterSecondPress);
        EXPECT_EQ(Spawned("Bite") - before, 2);
        Destroy(shark);
        // Destruction takes effect at the end of a frame, so this one clears the old shark before
        // the next is built.
        engine.Frame(0.05f);
    }
}

TEST_F(AttackCombo, NoAttackStartsDuringThePauseAfterTheLastSwing) {
    // With a single clip, the first swing is also the last, so the pause follows at once.
    MakeShark([this](AttackTriggerC& a) { a.attackCombo = {Clip("finisher", 1.0f)}; });
    Input::SetKeyState(KeyCode::A, true);
    Run(1.0f);
    EXPECT_TRUE(attack->atkDelay);
    EXPECT_EQ(Spawned("Bite"), 1);
    Run(0.6f);  // the one-second pause is over and the key is still held
    EXPECT_EQ(Spawned("Bite"), 2);
}

TEST_F(AttackCombo, EmptyComboDoesNothingAndAGapIsReported) {
    MakeShark([](AttackTriggerC& a) { a.attackCombo.clear(); });
    LogCapture cap;
    Input::SetKeyState(KeyCode::A, true);
    Run(1);
    EXPECT_EQ(Spawned("Bite"), 0);
    EXPECT_FALSE(attack->isCasting);
    EXPECT_EQ(attack->conCombo, 0);
    EXPECT_FALSE(cap.Contains("Please assign attack animation in Attack Combo"));

    // A list with an empty entry is reported, while the empty list above stayed silent. The key is
    // still down from before, so the next frames try to attack again.
    attack->attackCombo = {Ref<AnimationClip>()};
    Run(0.2f);
    EXPECT_TRUE(cap.Contains("Please assign attack animation in Attack Combo"));
    EXPECT_EQ(Spawned("Bite"), 0);
}

TEST_F(AttackCombo, DrainTouchAddsToNormalHitsOnly) {
    MakeShark();
    status->hiddenStatus.drainTouch = 5;
    PressAttack();
    Run(0.4f);
    GameObject* hit = GameObject::Find("Bite(Clone)");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetComponent<BulletStatusC>()->drainHp, 5);
    EXPECT_EQ(hit->GetComponent<BulletStatusC>()->shooter.Get(), shark);

    // Skill 0 goes through a different path from the normal attack: its projectile must carry 0
    // although drainTouch is still 5.
    attack->MagicAttack(0);
    Run(1);
    GameObject* shot = GameObject::Find("Ball(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetComponent<BulletStatusC>()->drainHp, 0);
}

TEST_F(AttackCombo, HeldKeyAttacksOnlyWhenNothingHoldsTheShark) {
    struct Case {
        const char* what;
        void (*hold)(AttackTriggerC&, StatusC&);
    };
    const Case cases[] = {
        {"nothing", [](AttackTriggerC&, StatusC&) {}},
        {"freezeAll", [](AttackTriggerC&, StatusC&) { GlobalConditionC::freezeAll = true; }},
        {"freezePlayer", [](AttackTriggerC&, StatusC&) { GlobalConditionC::freezePlayer = true; }},
        {"status freeze", [](AttackTriggerC&, StatusC& s) { s.freeze = true; }},
        {"flinch", [](AttackTriggerC& a, StatusC&) { a.flinch = true; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int before = Spawned("Bite");
        MakeShark();
        k.hold(*attack, *status);
        Input::SetKeyState(KeyCode::A, true);
        Run(0.5f);
        // Just the "nothing" row may spawn a bite; the others must leave the count as it was.
        EXPECT_EQ(Spawned("Bite") > before, std::string(k.what) == "nothing");
        Input::SetKeyState(KeyCode::A, false);
        // These flags are static and outlive the shark, so a freeze left on would also hold the
        // sharks of later cases.
        GlobalConditionC::freezeAll = GlobalConditionC::freezePlayer = false;
        Destroy(shark);
        engine.Frame(0.05f);
    }
}

TEST_F(AttackCombo, NumberKeysChooseASkillThatHasAProjectile) {
    MakeShark([this](AttackTriggerC& a) {
        a.skill[1].skillPrefab = &ball->transform();
        a.skill[1].skillAnimation = Clip("cast2", 0.5f);
        a.skill[1].manaCost = 30;
    });
    Input::TapKey(KeyCode::Alpha2);
    engine.Frame(0.05f);
    Input::TapKey(KeyCode::Alpha3);  // skill 2 has no projectile
    engine.Frame(0.05f);
    // Key 3 asked for skill 2 and was refused, so the choice made with key 2 stands.
    EXPECT_EQ(attack->skillEquip, 1);
    Input::SetButtonState("Fire2", true);
    engine.Frame(0.05f);
    Input::SetButtonState("Fire2", false);
    Run(1);
    // 100 mana less the 30 that skill 1 costs.
    EXPECT_FLOAT_EQ(status->mana, 70);
    EXPECT_EQ(Spawned("Ball"), 1);
}

TEST_F(AttackCombo, LegacySwingsPlayAboveTheSwimClipsWithTheirVoice) {
    MakeShark([this](AttackTriggerC& a) {
        // The component has to be there before launch, when the controller enters its clips in it;
        // swing3 has a state below without having been played.
        a.gameObject().AddComponent<Animation>()->playAutomatically = false;
        a.sound.attackComboVoice[0] = Sound("grunt");
        a.attackAnimationSpeed = 1.5f;
    });
    auto* legacy = shark->GetComponent<Animation>();
    ASSERT_NE(legacy->GetState("swing3"), nullptr);
    EXPECT_EQ(legacy->GetState("swing3")->layer, 15);
    PressAttack();
    EXPECT_TRUE(legacy->IsPlaying("swing1"));
    EXPECT_FLOAT_EQ(legacy->GetState("swing1")->speed, 1.5f);
    EXPECT_EQ(shark->GetComponent<AudioSource>()->VoiceCount(), 1);

    Run(0.5f);
    attack->MagicAttack(0);
    EXPECT_TRUE(legacy->IsPlaying("cast"));
    // One layer above the swings' 15, so a cast plays over a swing.
    EXPECT_EQ(legacy->GetState("cast")->layer, 16);
}

TEST_F(AttackCombo, MissingAttackPointFreezesTheController) {
    // The capture starts before the shark is built because the message is logged during launch.
    LogCapture cap;
    MakeShark([](AttackTriggerC& a) { a.attackPoint = nullptr; });
    EXPECT_TRUE(cap.Contains("Please assign Attack Point"));
    EXPECT_TRUE(attack->freeze);
    Input::SetKeyState(KeyCode::A, true);
    Run(1);
    EXPECT_EQ(Spawned("Bite"), 0);
}

}  // namespace
}  // namespace tf::test
