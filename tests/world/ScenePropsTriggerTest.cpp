/*
 * Calls the trigger handlers of a map teleporter and an object swapper directly, with no physics
 * overlap needed, then runs frames to let delayed effects happen. Swimmer builds the object that
 * enters, and its tag decides whether the handler reacts. The teleporter cases use a temporary
 * content folder holding one small scene, whose single object shows whether the map was loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Content.h"
#include "core/Core.h"
#include "files/TempFolder.h"
#include "physics/BoxCollider.h"
#include "player/GlobalConditionC.h"
#include "player/StatusC.h"
#include "world/OnOFFObject.h"
#include "world/TeleporterC.h"

using namespace tf;

namespace {

// A mount that counts the requests to take itself away.
class TestMount : public Behaviour {
public:
    TF_COMPONENT(TestMount, Behaviour)
    static inline int destroyRequests = 0;
    void DestroySelf() { ++destroyRequests; }
};
void TestMount::Reflect(TypeBuilder<TestMount>& t) {
    // Registers the handler under its message name, which lets the teleporter reach it without
    // knowing this type.
    t.Message("DestroySelf", &TestMount::DestroySelf);
}
TF_REGISTER(TestMount)

// Something swimming into a trigger: a tagged object with a collider.
Collider& Swimmer(const char* tag) {
    auto* go = GameObject::Create("Swimmer");
    go->SetTag(tag);
    go->AddComponent<StatusC>();
    return *go->AddComponent<BoxCollider>();
}

TEST(TeleporterC, LoadsTheMapForThePlayerUnlessHeldStillWithoutMountEntry) {
    // Maps named by content are scene files inside the content folder.
    TempFolder dir("teleporter");
    const auto oldRoot = Content::Root();
    Content::SetRoot(dir.Path());
    // Puts the content root back on every way out of the test, a failed assertion included. Being
    // declared after dir, it runs before the temporary folder is removed.
    struct RestoreRoot {
        std::filesystem::path root;
        ~RestoreRoot() { Content::SetRoot(root); }
    } restoreRoot{oldRoot};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a case tries to load it.
    std::ofstream(dir / "Island.json") << R"({"objects": [{"name": "IslandShore"}]})";

    struct Case {
        const char* name;
        const char* tag;
        bool freezePlayer;
        bool allowMountEnter;
        bool teleports;
    };
    // The player passes when not frozen or when mount entry is allowed; another tag fails whatever
    // the flags say.
    const Case cases[] = {
        {"free player", "Player", false, false, true},
        {"held player, no mount entry", "Player", true, false, false},
        {"held player, mount entry", "Player", true, true, true},
        {"not the player", "Enemy", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GlobalConditionC::freezePlayer = c.freezePlayer;
        TestMount::destroyRequests = 0;
        GameObject::Create("Jetski")->SetTag("Mount");
        GameObject::Find("Jetski")->AddComponent<TestMount>();
        GameObject::Create("Buoy")->SetTag("Mount");  // no receiver: ignored
        auto* tp = GameObject::Create("Portal")->AddComponent<TeleporterC>();
        tp->teleportToMap = "Island.json";
        tp->spawnPointName = "DockSpawn";
        tp->allowMountEnter = c.allowMountEnter;
        Collider& who = Swimmer(c.tag);
        auto* status = who.GetComponent<StatusC>();

        tp->OnTriggerEnter(who);
        EXPECT_EQ(status->spawnPointName, c.teleports ? "DockSpawn" : "");
        // Two objects carry the Mount tag but only the Jetski has a receiver, so a teleport counts
        // one request.
        EXPECT_EQ(TestMount::destroyRequests, c.teleports ? 1 : 0);
        engine.Frame(1 / 60.f);
        EXPECT_EQ(GameObject::Find("IslandShore") != nullptr, c.teleports);
    }
}

class OnOFFObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        swap = GameObject::Create("Swap")->AddComponent<OnOFFObject>();
        current = GameObject::Create("Intact");
        next = GameObject::Create("Wrecked");
        next->SetActive(false);
        swap->CurrentObject = current;
        swap->NextObject = next;
        player = &Swimmer("Player");
    }
    void Run(float seconds) {
        // Rounds to the nearest frame, because a plain cast would lose one whenever the product
        // lands just under a whole number. 0.4 s gives 20 frames.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) {
            engine.Frame(0.02f);
        }
    }

    Engine engine;
    OnOFFObject* swap = nullptr;
    GameObject* current = nullptr;
    GameObject* next = nullptr;
    Collider* player = nullptr;
};

TEST_F(OnOFFObjectTest, PlayerHidesOneObjectAndShowsTheOtherAfterTheDelay) {
    swap->DisplayAfterTime = 0.5f;
    swap->OnTriggerEnter(*player);
    EXPECT_FALSE(current->activeSelf());
    Run(0.4f);
    EXPECT_FALSE(next->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(OnOFFObjectTest, NoDelayShowsOnTheNextTick) {
    swap->OnTriggerEnter(*player);
    // Even with no delay the second object is not shown inside the handler itself; it has to wait
    // for a frame.
    EXPECT_FALSE(next->activeSelf());
    engine.Frame(0.02f);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(OnOFFObjectTest, WithoutNextObjectItOnlyHides) {
    swap->NextObject = nullptr;
    // Captures the log to show that a missing second object is accepted silently.
    LogCapture log;
    swap->OnTriggerEnter(*player);
    Run(0.1f);
    EXPECT_FALSE(current->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OnOFFObjectTest, OthersAreIgnored) {
    swap->OnTriggerEnter(Swimmer("Enemy"));
    Run(0.1f);
    EXPECT_TRUE(current->activeSelf());
    EXPECT_FALSE(next->activeSelf());
}

// The touches come at 0 and 0.5 s, so the timers end at 1 and 1.5 s. At 1.1 s the first has fired,
// which rules out a restart by the second touch. The object is then hidden by hand, and only a
// separate second timer can show it again by 1.6 s.
TEST_F(OnOFFObjectTest, EveryTouchStartsItsOwnTimer) {
    swap->DisplayAfterTime = 1;
    swap->OnTriggerEnter(*player);
    Run(0.5f);
    swap->OnTriggerEnter(*player);
    Run(0.6f);
    ASSERT_TRUE(next->activeSelf());  // the first timer
    next->SetActive(false);
    Run(0.5f);
    EXPECT_TRUE(next->activeSelf());  // the second one
}

}  // namespace
