/*
 * Checks special attacks against their limits: the saved number of attacks left, mana, the
 * energy-ball cooldown and the video offer, plus the reaction to being hit. SetUp links the shark,
 * the mission controller and the interface objects, and runs one frame before each test. The tests
 * call MagicAttack, watchVideoReward and Flinch directly, then read the effect from the
 * preferences, the label and the panels.
 */
#include <gtest/gtest.h>

#include "game_flow/PrefKeys.h"
#include "kits/CameraShake.h"
#include "missions/QuestManager.h"
#include "player/AttackFixture.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace tf::test {
namespace {

// The shark with a mission controller, its game buttons, map, energy-ball
// button, the attacks-left label and the video offer panel.
class AttackSpecial : public AttackFixture {
protected:
    QuestManager* quest = nullptr;
    GameObject* gameBtns = nullptr;
    GameObject* mapPnl = nullptr;
    GameObject* videoPnl = nullptr;
    Button* energyBall = nullptr;
    Image* energyFill = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        AttackFixture::SetUp();
        // The mission controller must exist before the shark launches, because the attack
        // controller picks it up by itself; no line here assigns QM.
        quest = GameObject::Create("Quest")->AddComponent<QuestManager>();
        gameBtns = GameObject::Create("GameBtns");
        mapPnl = GameObject::Create("MapPnl");
        videoPnl = GameObject::Create("WatchVideo");
        videoPnl->SetActive(false);
        GameObject* btn = GameObject::Create("EnergyBall");
        energyFill = btn->AddComponent<Image>();
        energyBall = btn->AddComponent<Button>();
        label = GameObject::Create("AttacksLeft")->AddComponent<Text>();
        quest->GameBtns = gameBtns;
        quest->mapPnl = mapPnl;
        quest->EnergyBallAttackBtn = energyBall;
        MakeShark([this](AttackTriggerC& a) {
            a.AttacksLeft = label;
            a.watchVideoPnl = videoPnl;
        });
        quest->Player = {shark};
        engine.Frame(0.05f);
        // Set after the first frame, so that the tests start with the map showing and time running
        // whatever that frame did to them.
        mapPnl->SetActive(true);
        quest->pauseTime = false;
    }
    // The default of -99 tells a count that was never saved from a real 0.
    int Count() const { return PlayerPrefs::GetInt(PrefKeys::AttackCount, -99); }
};

TEST_F(AttackSpecial, FirstLaunchGivesTwoThenOffersAVideo) {
    EXPECT_EQ(attack->QM.Get(), quest);
    EXPECT_EQ(label->text, "2");

    // Skill 1 has no projectile in this fixture, yet the call still uses up one attack.
    attack->MagicAttack(1);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(label->text, "1");
    // Leaves time for the cast to end, so the next call is not made during it.
    Run(1.5f);
    attack->MagicAttack(1);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(label->text, "Ads");
    EXPECT_FALSE(videoPnl->activeSelf());

    Run(1.5f);
    // With none left the call opens the offer instead: the count stays at 0 and the requested
    // skill is kept in currentAttackId.
    attack->MagicAttack(2);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(attack->currentAttackId, 2);
    EXPECT_TRUE(videoPnl->activeSelf());
    EXPECT_FALSE(gameBtns->activeSelf());
    EXPECT_FALSE(mapPnl->activeSelf());
    EXPECT_TRUE(quest->pauseTime);
    EXPECT_EQ(shark->tag(), "Untagged");

    // The reward refills the count to 2 and undoes the panel, pause and tag changes checked above.
    attack->watchVideoReward();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(label->text, "2");
    EXPECT_FALSE(videoPnl->activeSelf());
    EXPECT_TRUE(gameBtns->activeSelf());
    EXPECT_TRUE(mapPnl->activeSelf());
    EXPECT_FALSE(quest->pauseTime);
    EXPECT_EQ(shark->tag(), "Player");
}

TEST_F(AttackSpecial, TooLittleManaStillSpendsACountAndCoolsTheEnergyBall) {
    status->mana = 5;
    attack->MagicAttack(0);
    // The count drops from 2 to 1 although no projectile follows and the mana stays at 5.
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(energyBall->interactable);
    EXPECT_FLOAT_EQ(energyFill->fillAmount(), 0);

    Run(5);
    // Half full after 5 s means a cooldown of 10 s; the tolerance of 0.02 is 0.2 s, or four
    // frames.
    EXPECT_NEAR(energyFill->fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(energyBall->interactable);
    EXPECT_FLOAT_EQ(status->mana, 5);
    EXPECT_EQ(Spawned("Ball"), 0);

    Run(5.2f);
    EXPECT_FLOAT_EQ(energyFill->fillAmount(), 1);
    EXPECT_TRUE(energyBall->interactable);
}

TEST_F(AttackSpecial, SkillCostsManaLessTheReductionAndThrowsItsProjectile) {
    status->hiddenStatus.mpReduce = 30;
    attack->skill[0].manaCost = 15;  // 70 % of 15 truncates to 10
    attack->MagicAttack(0);
    // Two frames are enough for the mana to be taken, while the 0.5 s cast is still running.
    Run(0.1f);
    EXPECT_FLOAT_EQ(status->mana, 90);
    EXPECT_TRUE(attack->isCasting);
    EXPECT_EQ(Spawned("Ball"), 0);  // still casting
    Run(1);
    EXPECT_EQ(Spawned("Ball"), 1);
    EXPECT_FALSE(attack->isCasting);
}

TEST_F(AttackSpecial, HitsReactUnlessThePlayerIsFrozen) {
    struct Case {
        bool freezePlayer;
        bool reacts;
    };
    GameObject* hurtPnl = GameObject::Create("HurtPnl");
    hurtPnl->SetActive(false);
    attack->HurtPnl = hurtPnl;
    attack->sound.hurtVoice = Sound("ouch");
    GameObject* cam = GameObject::Create("MainCamera");
    quest->MainCam = cam;
    auto* voice = shark->GetComponent<AudioSource>();
    // The frozen case goes first because knock is not reset between rounds; in the other order a
    // vector left from the reacting round could pass for a new one.
    for (Case k : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(k.freezePlayer);
        GlobalConditionC::freezePlayer = k.freezePlayer;
        // Silences the previous round, so the single voice counted below belongs to this hit. The
        // hurt voice plays in both cases.
        voice->Stop();
        attack->Flinch(Vector3(0, 0, -1));
        EXPECT_EQ(voice->VoiceCount(), 1);
        EXPECT_EQ(attack->flinch, k.reacts);
        EXPECT_EQ(hurtPnl->activeSelf(), k.reacts);
        EXPECT_EQ(attack->knock == Vector3(0, 0, -1), k.reacts);
        auto* shake = cam->GetComponent<CameraShake>();
        // The camera may have no CameraShake yet, which counts as not shaking.
        EXPECT_EQ(shake && shake->shaking(), k.reacts);
        Run(0.6f);
        EXPECT_FALSE(attack->flinch);
        EXPECT_FALSE(hurtPnl->activeSelf());
    }
}

}  // namespace
}  // namespace tf::test
