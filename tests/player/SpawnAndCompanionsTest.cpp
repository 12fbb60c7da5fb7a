/*
 * Checks how players, pets and followers enter a scene and behave there, and how the health
 * displays follow their status. Most tests build a small scene by hand, step the engine in frames
 * of 0.05 s, and compare positions, targets and texts with the expected ones. Stored preferences
 * and a static load flag carry data between the spawn code and the tests, and the display tests
 * also read the mission hub. The display tests extend the spawn fixture with a player, a quest
 * manager and a complete set of bars and labels.
 */
#include <gtest/gtest.h>

#include <string>

#include "StatusFixture.h"
#include "game_flow/PrefKeys.h"
#include "missions/QuestManager.h"
#include "player/AIfriendC.h"
#include "player/ARPGcameraC.h"
#include "player/AttackTriggerC.h"
#include "player/BulletStatusC.h"
#include "player/FollowPlayer.h"
#include "player/HealthBar1.h"
#include "player/HealthBarCanvasC.h"
#include "player/SpawnPetC.h"
#include "player/SpawnPlayerC.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace tf {
namespace {

class SpawnAndCompanionsTest : public test::StatusFixture {
protected:
    // Twenty frames make one second, so Step(40) is two seconds of game time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(0.05f);
        }
    }
    // A coordinate that was never stored reads as -1, which matches none of the positions expected
    // below, so a missing save cannot pass for a correct one.
    static Vector3 StoredPosition() {
        return {PlayerPrefs::GetFloat(PrefKeys::PlayerX, -1),
                PlayerPrefs::GetFloat(PrefKeys::PlayerY, -1),
                PlayerPrefs::GetFloat(PrefKeys::PlayerZ, -1)};
    }
};

TEST_F(SpawnAndCompanionsTest, ANewPlayerAppearsAtTheSpawnPointAndTheCameraFollowsIt) {
    auto* templ = GameObject::Create("PlayerTemplate");
    templ->SetTag("Player");
    // An active template would itself be an object tagged "Player" and would count as a player
    // already in the scene.
    templ->SetActive(false);
    auto* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    auto* rig = camera->AddComponent<ARPGcameraC>();
    auto* point = GameObject::Create("Spawn")->AddComponent<SpawnPlayerC>();
    point->transform().SetPosition({3, 4, 5});
    point->player = templ;
    // The template is inactive, so nothing tagged "Player" is in the scene yet.
    Step();
    ASSERT_TRUE(rig->target);
    EXPECT_EQ(rig->target->position(), Vector3(3, 4, 5));
    // The camera was not handed to the spawn point, which has to find it itself.
    EXPECT_EQ(point->mainCam.Get(), &camera->transform());
    EXPECT_EQ(StoredPosition(), Vector3(3, 4, 5));
}

TEST_F(SpawnAndCompanionsTest, ACarriedOverPlayerGoesToItsNamedSpawnPointUnlessLoaded) {
    // Both passes build the same scene and differ only in the load flag: a new scene moves the
    // shark from (1, 1, 1) to Harbour at (9, 2, -4), while a loaded game leaves it where it was.
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded game" : "new scene");
        StatusC* shark = MakeStatus("Shark", "Player");
        // The shark names its destination by object name, so this has to match the Harbour object
        // created below.
        shark->spawnPointName = "Harbour";
        shark->transform().SetPosition({1, 1, 1});
        auto* attacker = shark->gameObject().AddComponent<AttackTriggerC>();
        auto* ownCam = GameObject::Create("OwnCam");
        ownCam->SetTag("MainCamera");
        attacker->Maincam = &ownCam->transform();
        // Two cameras now carry the main camera tag; the attacker's reference is what marks OwnCam
        // as the one to keep.
        auto* sceneCam = GameObject::Create("SceneCam");
        sceneCam->SetTag("MainCamera");
        GameObject::Create("Harbour")->transform().SetPosition({9, 2, -4});
        SpawnPlayerC::onLoadGame = loaded;
        GameObject::Create("Spawn")->AddComponent<SpawnPlayerC>();
        Step(2);
        const Vector3 expected = loaded ? Vector3(1, 1, 1) : Vector3(9, 2, -4);
        EXPECT_EQ(shark->transform().position(), expected);
        EXPECT_EQ(StoredPosition(), expected);
        // The flag works once: it is cleared after use, so a load does not affect the next scene
        // change.
        EXPECT_FALSE(SpawnPlayerC::onLoadGame);
        // Building a Ref from the raw pointer tests whether the object is still alive.
        EXPECT_TRUE(Ref<GameObject>(ownCam));
        EXPECT_FALSE(GameObject::Find("SceneCam")) << "only the player's camera stays";
        // The next pass creates objects with these same names, and a leftover would be found in
        // their place. SceneCam is not listed because the spawn has already removed it.
        for (const char* name : {"Shark", "OwnCam", "Harbour", "Spawn"}) {
            Destroy(GameObject::Find(name));
        }
        Step();
    }
}

TEST_F(SpawnAndCompanionsTest, ASummonedPetAppearsAboveTheProjectileAndReplacesTheLastOne) {
    StatusC* shark = MakeStatus("Shark", "Player");
    // The shark is turned by 90 degrees and the orb is not, so the pet's yaw shows whose rotation
    // it takes.
    shark->transform().SetRotation(Quat::Euler(0, 90, 0));
    auto* attacker = shark->gameObject().AddComponent<AttackTriggerC>();
    auto* petTemplate = GameObject::Create("Pet");
    petTemplate->SetActive(false);
    petTemplate->AddComponent<AIfriendC>();
    auto* petStatus = petTemplate->AddComponent<StatusC>();
    petStatus->maxHealth = 10;
    petStatus->useMecanim = true;  // a dying pet plays its death, then goes

    // Fires one summoning projectile and returns the attacker's current pet. The orb knows its
    // owner through the bullet's shooter and its pet through petPrefab, and a single frame is
    // enough for the pet to be created and recorded on the attacker.
    auto summon = [&](Vector3 at) {
        auto* orb = GameObject::Create("SummonOrb");
        orb->transform().SetPosition(at);
        orb->AddComponent<BulletStatusC>()->shooter = &shark->gameObject();
        orb->AddComponent<SpawnPetC>()->petPrefab = petTemplate;
        Step();
        return attacker->pet.Get();
    };
    GameObject* first = summon({2, 0, 0});
    ASSERT_NE(first, nullptr);
    first->SetActive(true);
    // The orb was at height 0, so the pet stands 0.3 above it.
    EXPECT_NEAR(first->transform().position().y, 0.3f, 1e-4f);
    EXPECT_EQ(first->GetComponent<AIfriendC>()->master.Get(), &shark->transform());
    EXPECT_NEAR(first->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_FALSE(GameObject::Find("SummonOrb")) << "the projectile is used up";

    // The first pet is expected to be destroyed, so it is watched through a Ref, which turns
    // false, and not through the raw pointer, which would dangle.
    const Ref<GameObject> firstPet = first;
    GameObject* second = summon({4, 0, 0});
    EXPECT_NE(second, first);
    // Fifty frames are 2.5 s, enough for the replaced pet to play its death and be removed.
    Step(50);
    EXPECT_FALSE(firstPet) << "the first pet died";
}

TEST_F(SpawnAndCompanionsTest, AFollowerSetsOffAtTwoUnitsAndStopsWithinOne) {
    auto* master = GameObject::Create("Master");
    auto* follower = GameObject::Create("Rescued")->AddComponent<FollowPlayer>();
    follower->master = &master->transform();
    follower->transform().SetPosition({0, 0, -1.5f});
    Step();
    EXPECT_EQ(follower->gameObject().tag(), "Friend");
    struct Case {
        const char* what;
        float masterZ;
        // The follower waits at z = -1.5, so a master at 0 is 1.5 away and a master at 0.5 is
        // exactly 2 away. The second case relies on the first leaving the follower where it stood.
        AIStatef expected;
    } cases[] = {{"1.5 units from an idle master", 0, AIStatef::Idle},
                 {"2 units away", 0.5f, AIStatef::FollowMaster}};
    for (const Case& c : cases) {
        master->transform().SetPosition({0, 0, c.masterZ});
        Step();
        EXPECT_EQ(follower->followState, c.expected) << c.what;
    }
    Step(40);
    EXPECT_EQ(follower->followState, AIStatef::Idle);
    // The 0.2 on top allows for the follower not stopping exactly on its limit.
    EXPECT_LE(Vec3::Distance(follower->transform().position(), master->transform().position()),
              follower->masterDistance + 0.2f);
}

TEST_F(SpawnAndCompanionsTest, AFriendFollowsItsMasterAndFightsEnemiesNearIt) {
    auto* master = GameObject::Create("Master");
    auto* strike = GameObject::Create("Strike");
    strike->AddComponent<BulletStatusC>();
    StatusC* pet = MakeStatus("Pet", "Ally");
    auto* ai = pet->gameObject().AddComponent<AIfriendC>();
    ai->master = &master->transform();
    ai->attackPrefab = &strike->transform();
    pet->transform().SetPosition({0, 0, -6});
    // The friend starts 6 units behind its master and has two seconds to close in; no enemy exists
    // yet, so only following can move it.
    Step(40);
    EXPECT_LE(Vec3::Distance(pet->transform().position(), master->transform().position()),
              ai->startFollowDistance);

    StatusC* diver = MakeStatus("Diver", "Enemy", 30);
    diver->transform().SetPosition({6, 0, 0});
    // The second enemy stands far outside the friend's reach, so that once the near one is dead
    // there is nothing left to pick.
    StatusC* far = MakeStatus("FarDiver", "Enemy", 30);
    far->transform().SetPosition({60, 0, 0});
    Step(40);
    EXPECT_EQ(ai->target.Get(), &diver->gameObject());
    EXPECT_LE(Vec3::Distance(pet->transform().position(), diver->transform().position()),
              ai->attackRange + 0.1f);
    // The "(Clone)" name belongs to a spawned copy, so the Strike template in the scene cannot
    // satisfy this check.
    EXPECT_NE(GameObject::Find("Strike(Clone)"), nullptr) << "it strikes once in reach";

    // No hit is dealt here: health at 0 is enough for the friend to drop its target within two
    // frames.
    diver->health = 0;
    Step(2);
    EXPECT_FALSE(ai->target) << "a dead enemy is let go; the far one is out of range";
}

// Builds the player and its on-screen display. The scene values (level 7, 120 health, 10 of 40
// mana) differ from both the fresh and the stored ones, so each test can tell which source was
// used.
class HealthDisplayTest : public SpawnAndCompanionsTest {
protected:
    void SetUp() override {
        SpawnAndCompanionsTest::SetUp();
        GameObject* controller = GameObject::Create("Controller");
        controller->SetActive(false);
        quests = controller->AddComponent<QuestManager>();
        // The manager sits on an inactive object, so the test publishes it through the hub by
        // hand. Tests can still change the mode afterwards, before their first Step.
        MissionHub::ins = quests;
        shark = MakeStatus("Shark", "Player", 120);
        shark->maxMana = 40;
        shark->mana = 10;
        shark->level = 7;
        auto* canvas = GameObject::Create("Hud");
        hud = canvas->AddComponent<HealthBarCanvasC>();
        auto image = [&](const char* name) {
            auto* img = GameObject::Create(name)->AddComponent<Image>();
            img->transform().SetParent(&canvas->transform(), false);
            return img;
        };
        auto text = [&](const char* name, Transform* parent) {
            auto* t = GameObject::Create(name)->AddComponent<Text>();
            // A null parent means the canvas; the experience text and level number pass their own
            // parents instead.
            t->transform().SetParent(parent ? parent : &canvas->transform(), false);
            return t;
        };
        hud->hpBar = image("HpFill");
        hud->mpBar = image("MpFill");
        expRow = GameObject::Create("ExpRow");
        badge = GameObject::Create("Badge");
        hud->expBar = image("ExpFill");
        // The image helper has put the bar under the canvas, so it is moved to the row whose
        // visibility the tests check.
        hud->expBar->transform().SetParent(&expRow->transform(), false);
        hud->hpText = text("HpText", nullptr);
        hud->mpText = text("MpText", nullptr);
        hud->expText = text("ExpText", &expRow->transform());
        hud->LevelNo = text("LevelNo", &badge->transform());
    }
    QuestManager* quests = nullptr;
    StatusC* shark = nullptr;
    HealthBarCanvasC* hud = nullptr;
    GameObject* expRow = nullptr;  // the parent of the experience bar
    GameObject* badge = nullptr;   // the parent of the level number
};

TEST_F(HealthDisplayTest, AFreshInstallInFreeModeStartsAtLevelOneFilledUp) {
    quests->isFreeModeActive = true;
    Step();
    // The scene's level 7, 120 health and 40 mana are all replaced, and mana is filled as well as
    // its maximum changed.
    EXPECT_EQ(shark->level, 1);
    EXPECT_EQ(shark->maxHealth, 100);
    EXPECT_EQ(shark->health, 100);
    EXPECT_EQ(shark->maxMana, 75);
    EXPECT_FLOAT_EQ(shark->mana, 75);
    EXPECT_EQ(hud->expText->text, "0/100");
    EXPECT_EQ(hud->LevelNo->text, "1");
    EXPECT_TRUE(expRow->activeSelf());
    EXPECT_EQ(hud->hpText->text, "100/100");
    EXPECT_EQ(hud->mpText->text, "75/75");
}

TEST_F(HealthDisplayTest, FreeModeBringsBackTheStoredLevelAndExperience) {
    quests->isFreeModeActive = true;
    // The preferences have to be written before the first Step, since that is the frame in which
    // the display loads them.
    PlayerPrefs::SetInt(PrefKeys::Level, 4);
    PlayerPrefs::SetInt(PrefKeys::HP, 160);
    PlayerPrefs::SetInt(PrefKeys::MP, 90);
    PlayerPrefs::SetInt(PrefKeys::Exp, 35);
    PlayerPrefs::SetInt(PrefKeys::MaxExp, 250);
    Step();
    EXPECT_EQ(shark->level, 4);
    EXPECT_EQ(shark->health, 160);
    EXPECT_FLOAT_EQ(shark->mana, 90);
    EXPECT_EQ(hud->expText->text, "35/250");
    EXPECT_EQ(hud->LevelNo->text, "4");
    EXPECT_FLOAT_EQ(hud->expBar->fillAmount(), 35.f / 250);
}

TEST_F(HealthDisplayTest, InAMissionTheSceneValuesStayAndTheBarsFollowThem) {
    // Free mode is left off, so the scene's level and maxima stay, while mana still rises from 10
    // to its maximum of 40. The experience row and the level badge are hidden.
    Step();
    EXPECT_EQ(shark->level, 7);
    EXPECT_EQ(shark->health, 120) << "filled up";
    EXPECT_FLOAT_EQ(shark->mana, 40);
    EXPECT_FALSE(expRow->activeSelf());
    EXPECT_FALSE(badge->activeSelf());

    shark->health = 60;
    // The fraction separates the text from the bar: the label drops it and shows 10, while the
    // fill uses the full 10.7 / 40.
    shark->mana = 10.7f;
    Step();
    EXPECT_EQ(hud->hpText->text, "60/120");
    EXPECT_EQ(hud->mpText->text, "10/40");
    EXPECT_FLOAT_EQ(hud->mpBar->fillAmount(), 10.7f / 40);
    // The hit-point fill eases down by one whole bar a second of real time.
    EXPECT_NEAR(hud->hpBar->fillAmount(), 1 - 0.05f, 1e-3f);
    // After the first frame the fill is at 0.95, and at 0.05 a frame it needs nine more to reach
    // 0.5. The rest of the twenty show that it stops there.
    Step(20);
    EXPECT_FLOAT_EQ(hud->hpBar->fillAmount(), 0.5f);

    Destroy(&shark->gameObject());
    Step(2);
    EXPECT_FALSE(GameObject::Find("Hud")) << "the display goes with its player";
}

TEST_F(HealthDisplayTest, ACreaturesBarShowsItsOwnNameAndEasesToItsHealth) {
    StatusC* diver = MakeStatus("Diver_1", "Enemy", 40);
    diver->characterName = "Diver";
    auto* barGo = GameObject::Create("Bar");
    // The bar is given no status to watch; it gets the diver's name and health through its place
    // under the diver.
    barGo->transform().SetParent(&diver->transform(), false);
    auto* bar = barGo->AddComponent<HealthBar1>();
    bar->NameText = GameObject::Create("Name")->AddComponent<Text>();
    bar->_healthSlider = GameObject::Create("Fill")->AddComponent<Image>();
    Step();
    EXPECT_EQ(bar->NameText->text, "Diver");
    EXPECT_FLOAT_EQ(bar->_maxHealth, 40);
    diver->health = 20;
    Step();
    // The number follows the hit at once, whereas the fill moves only 0.5 * 0.05 = 0.025 in the
    // first frame, from 1 to 0.975.
    EXPECT_EQ(bar->_currentHealth, 20);
    EXPECT_NEAR(bar->_healthSlider->fillAmount(), 1 - 0.5f * 0.05f, 1e-4f);
    Step(200);
    EXPECT_NEAR(bar->_healthSlider->fillAmount(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace tf
