/*
 * Checks the arithmetic and the side effects of hits, healing and the status sums. A hit returns
 * its outcome as text, either the damage dealt or the reason it did not get through, so tests
 * compare that string and then the health. Each status is made by the shared fixture with 100
 * health unless a test asks for another amount. Guarding is random and is tested by counting over
 * many hits.
 */
#include <gtest/gtest.h>

#include <string>

#include "StatusFixture.h"

using namespace tf;

namespace {

using DamageTest = test::StatusFixture;

struct HitCase {
    const char* what;
    int amount;
    int def, addDef, buffDef;
    int element;
    int effective;  // that element's row
    std::string result;
};

// Raw damage is the amount less all three defences; it is multiplied by the element's
// effectiveness, divided by 100 with the fraction dropped, and raised to 1 if lower. For 17
// against 10 at 150: 7 * 150 = 1050, which gives 10. For 100 against 1 at effectiveness 1: 99 /
// 100 gives 0, so 1 is dealt.
TEST_F(DamageTest, PhysicalHitsDealRawTimesEffectivenessOverHundredAtLeastOne) {
    const HitCase cases[] = {
        {"30 vs def 10", 30, 10, 0, 0, 0, 100, "20"},
        {"def 29 leaves raw 1, t = 100", 30, 29, 0, 0, 0, 100, "1"},
        {"weaker than the defence", 5, 10, 0, 0, 0, 100, "1"},
        {"effectiveness 0", 500, 0, 0, 0, 0, 0, "1"},
        {"effectiveness 150, raw 7: t = 1050", 17, 10, 0, 0, 0, 150, "10"},
        {"t = 99 rounds up to 1", 100, 1, 0, 0, 0, 1, "1"},
        {"scene and buff defence add up", 30, 5, 3, 2, 0, 100, "20"},
        {"the element picks its row", 30, 10, 0, 0, 3, 200, "40"},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC* s = MakeStatus();
        s->def = c.def;
        s->addDef = c.addDef;
        s->buffDef = c.buffDef;
        // Only the chosen element's row is changed. In the last case a hit that read row 0 by
        // mistake would deal 20 and not 40.
        s->elementEffective[static_cast<size_t>(c.element)].effective = c.effective;

        EXPECT_EQ(s->OnDamage(c.amount, c.element), c.result);
        EXPECT_EQ(s->health, 100 - std::stoi(c.result));
        EXPECT_FALSE(s->dead);
    }
}

TEST_F(DamageTest, MagicHitsGoAgainstMagicDefenceOnly) {
    StatusC* s = MakeStatus();
    // If physical defence counted here, the hit would be cut down to 1.
    s->def = 1000;
    s->mdef = 5;
    s->addMdef = 3;
    s->buffMdef = 2;
    EXPECT_EQ(s->OnMagicDamage(30, 0), "20");
    s->def = 0;
    s->mdef = 1000;
    EXPECT_EQ(s->OnMagicDamage(30, 0), "1");
    // The two hits took 20 and 1 from 100.
    EXPECT_EQ(s->health, 79);
}

TEST_F(DamageTest, HitsThatDoNotGetThroughSayWhyAndChangeNothing) {
    struct Case {
        const char* what;
        void (*setup)(StatusC&);
        std::string result;
    };
    const Case cases[] = {
        {"dead: the incoming amount", [](StatusC& s) { s.dead = true; }, "37"},
        {"dodge", [](StatusC& s) { s.dodge = true; }, "Evaded"},
        {"immortal", [](StatusC& s) { s.immortal = true; }, "Invulnerable"},
        {"dead wins over dodge", [](StatusC& s) { s.dead = s.dodge = true; }, "37"},
        {"autoGuard 99 always guards", [](StatusC& s) { s.hiddenStatus.autoGuard = 99; }, "Guard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC* s = MakeStatus();
        c.setup(*s);
        // Repeating the hit shows that these outcomes do not depend on chance, with autoGuard 99
        // covering every draw from 0 to 99.
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(s->OnDamage(37, 0), c.result);
            EXPECT_EQ(s->OnMagicDamage(37, 0), c.result);
        }
        EXPECT_EQ(s->health, 100);
    }
}

TEST_F(DamageTest, AutoGuardZeroNeverGuards) {
    StatusC* s = MakeStatus("Tank", "Untagged", 1'000'000);
    for (int i = 0; i < 500; ++i) {
        // Zero is a case of its own: if the rule of one more than the value applied, about 5 of
        // the 500 hits would be guarded.
        ASSERT_EQ(s->OnDamage(2, 0), "2");
    }
}

TEST_F(DamageTest, AutoGuardChanceIsOneMoreThanItsValue) {
    // The large pool keeps the target alive through at most 40,000 damage; a dead one would echo
    // the amount and never guard.
    StatusC* s = MakeStatus("Tank", "Untagged", 1'000'000);
    s->hiddenStatus.autoGuard = 1;  // draws 0 and 1 guard: 2 %
    int guarded = 0;
    for (int i = 0; i < 20000; ++i) {
        guarded += s->OnDamage(2, 0) == "Guard";
    }
    // Two per cent of 20,000 is about 400. A chance equal to the value itself would give about 200
    // and fail.
    EXPECT_GT(guarded, 300);
    EXPECT_LT(guarded, 500);
}

TEST_F(DamageTest, KillingHitZeroesHealthOnceAndLaterHitsAreIgnored) {
    StatusC* s = MakeStatus("Crab", "Untagged", 10);
    // The result is the full 60 and is not cut to the 10 health that was left.
    EXPECT_EQ(s->OnDamage(60, 0), "60");
    EXPECT_EQ(s->health, 0);
    EXPECT_TRUE(s->dead);
    EXPECT_TRUE(s->enabled());  // only a magic kill switches the status off here

    // This "60" is the dead target echoing the incoming amount, so it does not mean that damage
    // was dealt again.
    EXPECT_EQ(s->OnDamage(60, 0), "60");
    EXPECT_EQ(s->health, 0);
}

TEST_F(DamageTest, MagicKillSwitchesTheStatusOff) {
    StatusC* s = MakeStatus("Crab", "Untagged", 10);
    // Damage equal to the remaining health already kills.
    s->OnMagicDamage(10, 0);
    EXPECT_TRUE(s->dead);
    EXPECT_FALSE(s->enabled());
}

TEST_F(DamageTest, MissingElementRowHitsAtFullStrengthInsteadOfReadingPastTheTable) {
    // The capture has to exist before the hits, or the logged message would be missed.
    LogCapture cap;
    StatusC* s = MakeStatus();
    // Only rows 0 and 1 remain, so 4 lies past the end and -1 before the start; both act as if
    // effectiveness were 100.
    s->elementEffective.resize(2);
    EXPECT_EQ(s->OnDamage(30, 4), "30");
    EXPECT_EQ(s->OnDamage(30, -1), "30");
    EXPECT_TRUE(cap.Contains("no element entry 4"));
}

TEST_F(DamageTest, HugeHitsStayWithinRange) {
    StatusC* s = MakeStatus();
    s->elementEffective[0].effective = 1000;
    // 2,000,000,000 * 1000 / 100 is 20,000,000,000, far beyond an int, so the result is held at
    // the largest int value.
    EXPECT_EQ(s->OnDamage(2'000'000'000, 0), "2147483647");
    EXPECT_EQ(s->health, 0);
    EXPECT_TRUE(s->dead);
}

TEST_F(DamageTest, HealCapsAtTheMaximaAndLeavesDeathAlone) {
    StatusC* s = MakeStatus();
    s->health = 90;
    s->maxMana = 50;
    s->mana = 20;
    s->Heal(40, 10);
    EXPECT_EQ(s->health, 100);
    EXPECT_FLOAT_EQ(s->mana, 30);
    // Mana is 30 at this point, so adding 100 runs into the maximum of 50.
    s->Heal(0, 100);
    EXPECT_FLOAT_EQ(s->mana, 50);

    s->dead = true;
    s->health = 0;
    // Healing raises the health of a dead target but does not revive it, so health above 0 does
    // not prove that it is alive.
    s->Heal(40, 0);
    EXPECT_EQ(s->health, 40);
    EXPECT_TRUE(s->dead);
}

TEST_F(DamageTest, CalculateStatusSumsAttackCapsPoolsAndAddsResistances) {
    StatusC* s = MakeStatus();
    s->atk = 10;
    s->buffAtk = 4;
    s->weaponAtk = 6;
    s->matk = 3;
    s->buffMatk = 2;
    s->weaponMatk = 1;
    s->health = 150;
    s->mana = 500;
    // The values are given in the order poison, silence, web, stun, as the checks below show. The
    // state ids put stun before web, so the two orders must not be mixed up.
    s->statusResist = {10, 20, 30, 40};
    s->eqResist = {1, 2, 3, 4};
    s->CalculateStatus();
    EXPECT_EQ(s->addAtk, 20);
    EXPECT_EQ(s->addMatk, 6);
    EXPECT_EQ(s->health, 100);
    EXPECT_FLOAT_EQ(s->mana, 100);
    EXPECT_EQ(s->totalResist.poisonResist, 11);
    EXPECT_EQ(s->totalResist.silenceResist, 22);
    EXPECT_EQ(s->totalResist.webResist, 33);
    EXPECT_EQ(s->totalResist.stunResist, 44);
}

TEST_F(DamageTest, FirstRunComputesTheEffectiveValues) {
    StatusC* s = MakeStatus();
    s->atk = 7;
    s->weaponAtk = 5;
    // The test does not call CalculateStatus; the first frame has to do the sum, 7 + 5 = 12.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(s->addAtk, 12);
}

}  // namespace
