/*
 * Checks abnormal states and buffs on a status: how long they last, what they change, what blocks
 * them and what is restored at the end. A test applies an effect by its numeric id, lets time pass
 * with Run, and reads the flags and numbers before and after the expected end. Tables of member
 * pointers let one loop test several effects that follow the same rules. Resistance involves
 * random draws, so it is tested by repetition.
 */
#include <gtest/gtest.h>

#include "StatusFixture.h"
#include "world/PatrollingAiC.h"

using namespace tf;

namespace {

using StatesTest = test::StatusFixture;

TEST_F(StatesTest, PoisonTakesTwoPercentPerTickButNeverBelowOne) {
    StatusC* s = MakeStatus("Crab", "Untagged", 250);  // 5 a tick
    s->health = 12;
    s->ApplyAbnormalStat(0, 4.9f);  // 4 ticks
    EXPECT_TRUE(s->poison);
    // Ticks fall every 0.7 s and each check comes just after one. Health goes 12, 7, 2, and the
    // third tick would take it to -3 but leaves 1. The fourth changes nothing and ends the poison.
    Run(0.75f);
    EXPECT_EQ(s->health, 7);
    Run(0.7f);
    EXPECT_EQ(s->health, 2);
    Run(0.7f);
    EXPECT_EQ(s->health, 1);
    Run(0.7f);
    EXPECT_EQ(s->health, 1);
    EXPECT_FALSE(s->poison);
    EXPECT_FALSE(s->dead);
}

TEST_F(StatesTest, AStateAlreadyOnIsNotStartedAgain) {
    StatusC* s = MakeStatus("Crab", "Untagged", 100);
    s->ApplyAbnormalStat(0, 2);
    // One tick takes 2 of 100. A second poison running alongside would leave 96 and not 98.
    s->ApplyAbnormalStat(0, 2);
    Run(0.75f);
    EXPECT_EQ(s->health, 98);
}

// One row per state. The member pointers name the resistance that blocks it and the flag that
// shows it, so the loops need no branch per state.
struct StateCase {
    const char* what;
    int statId;
    int Resist::*resistance;
    bool StatusC::*flag;
    bool freezes;
    float dur;  // lasts 2.1 s: seconds, or ticks of 0.7 s for poison
};

const StateCase kStates[] = {
    {"poison", 0, &Resist::poisonResist, &StatusC::poison, false, 3},
    {"silence", 1, &Resist::silenceResist, &StatusC::silence, false, 2.1f},
    {"stun", 2, &Resist::stunResist, &StatusC::stun, true, 2.1f},
    {"webbed up", 3, &Resist::webResist, &StatusC::web, true, 2.1f},
};

TEST_F(StatesTest, EachStateLastsItsTimeAndFreezesWhereItShould) {
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.what);
        StatusC* s = MakeStatus();
        s->ApplyAbnormalStat(c.statId, c.dur);
        EXPECT_TRUE(s->*c.flag);
        EXPECT_EQ(s->freeze, c.freezes);
        // The checks at 2.0 s and 2.2 s sit on either side of the 2.1 s end; for poison that is 3
        // ticks of 0.7 s.
        Run(2);
        EXPECT_TRUE(s->*c.flag);
        Run(0.2f);
        EXPECT_FALSE(s->*c.flag);
        EXPECT_FALSE(s->freeze);
    }
}

TEST_F(StatesTest, FullResistanceFromBaseAndEquipmentBlocksEveryTry) {
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.what);
        StatusC* s = MakeStatus();
        s->statusResist.*c.resistance = 60;
        s->eqResist.*c.resistance = 40;
        // Neither 60 nor 40 is full resistance alone. This call adds them into the total that the
        // draw is made against.
        s->CalculateStatus();
        for (int i = 0; i < 200; ++i) {
            s->ApplyAbnormalStat(c.statId, 1);
        }
        EXPECT_FALSE(s->*c.flag);
        EXPECT_FALSE(s->freeze);
    }
}

TEST_F(StatesTest, PartialResistanceLetsSomeTriesThrough) {
    // 99 % resistance: a 0..99 draw must be at most 1, two draws in a hundred.
    int through = 0;
    for (int i = 0; i < 3000; ++i) {
        // A state already on is not started again, so each try needs a fresh status.
        StatusC* s = MakeStatus();
        s->totalResist.silenceResist = 99;
        s->ApplyAbnormalStat(1, 1);
        through += s->silence;
        Destroy(&s->gameObject());
    }
    // Two in a hundred of 3000 tries is about 60. The limits leave wide room for chance, yet a
    // rate of one in a hundred, about 30, would usually fail.
    EXPECT_GT(through, 30);
    EXPECT_LT(through, 95);
}

TEST_F(StatesTest, FrozenPlayerShrugsOffEveryState) {
    GlobalConditionC::freezePlayer = true;
    StatusC* s = MakeStatus();
    // The ids 0 to 4 stand for poison, silence, stun, web and iced, which are the flags checked
    // below.
    for (int id = 0; id <= 4; ++id) {
        s->ApplyAbnormalStat(id, 3);
    }
    EXPECT_FALSE(s->poison || s->silence || s->stun || s->web || s->iced || s->freeze);
}

TEST_F(StatesTest, IcedStopsTheWanderingAndDealsIceTicksThroughMagicDefence) {
    StatusC* s = MakeStatus("Seal", "Untagged", 1000);
    s->mdef = 4;  // ticks of 5..24 deal 1..20
    GameObject* popup = engine.CreateTemplate("IcePopup");
    s->Popup = &popup->transform();
    auto* patrol = s->gameObject().AddComponent<PatrollingAiC>();
    // The patrol starts out moving with time left, so that the freeze has something visible to
    // stop.
    patrol->Run = true;
    patrol->moveDuration = 9;

    s->ApplyAbnormalStat(4, 3.7f);  // 3 ticks
    EXPECT_TRUE(s->iced);
    EXPECT_TRUE(s->freeze);
    EXPECT_FALSE(patrol->Run);
    EXPECT_FLOAT_EQ(patrol->idleDuration, 2);
    EXPECT_FLOAT_EQ(patrol->moveDuration, 0);

    Run(2.6f);
    EXPECT_FALSE(s->iced);
    EXPECT_FALSE(s->freeze);
    // Three ticks of 1 to 20 each leave between 940 and 997 health.
    EXPECT_GE(s->health, 1000 - 3 * 20);
    EXPECT_LE(s->health, 1000 - 3 * 1);
    EXPECT_FALSE(s->popDamage.empty());
}

struct BuffCase {
    const char* what;
    int statId;
    bool StatusC::*flag;
    int StatusC::*bonus;
};

TEST_F(StatesTest, BuffsAddTheirBonusForTheirTimeThenRestoreIt) {
    const BuffCase cases[] = {
        {"barrier", 1, &StatusC::barrier, &StatusC::buffDef},
        {"magic barrier", 2, &StatusC::mbarrier, &StatusC::buffMdef},
        {"brave", 3, &StatusC::brave, &StatusC::buffAtk},
        {"faith", 4, &StatusC::faith, &StatusC::buffMatk},
    };
    for (const BuffCase& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC* s = MakeStatus();
        s->atk = 10;
        s->matk = 20;
        s->CalculateStatus();
        s->ApplyBuff(c.statId, 2, 15);
        // Were this call accepted, the bonus would be 99 and the buff would outlast the 2.05 s run
        // below.
        s->ApplyBuff(c.statId, 10, 99);  // already on: ignored
        EXPECT_TRUE(s->*c.flag);
        EXPECT_EQ(s->*c.bonus, 15);
        Run(2.05f);
        EXPECT_FALSE(s->*c.flag);
        EXPECT_EQ(s->*c.bonus, 0);
        // The effective attack has to fall back to its base too, not just the bonus field.
        EXPECT_EQ(s->addAtk, 10);
        EXPECT_EQ(s->addMatk, 20);
    }
}

TEST_F(StatesTest, BraveAndFaithRaiseTheEffectiveAttackWhileTheyLast) {
    StatusC* s = MakeStatus();
    s->atk = 10;
    s->matk = 20;
    s->ApplyBuff(3, 1, 5);
    s->ApplyBuff(4, 1, 7);
    // The test never calls CalculateStatus here, so ApplyBuff itself has to refresh the sums: 10 +
    // 5 and 20 + 7.
    EXPECT_EQ(s->addAtk, 15);
    EXPECT_EQ(s->addMatk, 27);
}

TEST_F(StatesTest, BarrierDefendsAgainstHitsWhileItLasts) {
    StatusC* s = MakeStatus();
    s->ApplyBuff(1, 1, 10);
    EXPECT_EQ(s->OnDamage(30, 0), "20");
    Run(1.05f);
    EXPECT_EQ(s->OnDamage(30, 0), "30");
}

}  // namespace
