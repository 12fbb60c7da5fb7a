/*
 * Checks how scene loads are requested, carried out and reported. The fixture builds a list of
 * three small scenes and starts in Boot; each scene has a root object named after it, so a lookup
 * by path tells which one is loaded. LoadScene and LoadSceneAsync only make a request that
 * engine.Frame carries out, while LoadSceneNow loads at once and returns its error. LogCapture
 * gathers the log lines where the order of loads or the reason for a failure matters.
 */
#include "SceneFixture.h"
#include "TestComponents.h"

#include <chrono>
#include <thread>

namespace tf::test {
namespace {

class SceneManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        // A scene's build index is its place in this list: Boot 0, Menu 1, Reef 2.
        Write("build.json", R"({"scenes": ["Boot", "Menu", "Reef"]})");
        for (const char* name : {"Boot", "Menu", "Reef"}) {
            Write(std::string("scenes/") + name + ".json",
                  std::string(R"({"objects": [{"name": ")") + name +
                      R"(Root", "components": [{"type": "Probe"}]}]})");
        }
        // The list has to be reloaded after build.json is written, and before the first load by
        // name.
        BuildList::Reload();
        ASSERT_EQ(SceneManager::LoadSceneNow("Boot"), "");
    }
};

TEST_F(SceneManagerTest, BuildListGivesNamesAndIndices) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    SceneManager::LoadScene(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot") << "loads wait for the end of the frame";
    engine.Frame(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Reef");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_TRUE(At("ReefRoot"));
    EXPECT_FALSE(At("BootRoot"));
}

// Each request gets a frame of its own, so Reef is active before Menu is asked for.
TEST_F(SceneManagerTest, TwoRequestsInOneFrameBothRunInOrderAndTheLastStays) {
    LogCapture log;
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // The Ref turns false once its object is destroyed. The raw pointer would look the same either
    // way.
    Ref<GameObject> keeperRef(keeper);
    SceneManager::LoadScene("Reef");
    engine.Frame(1 / 60.f);
    SceneManager::LoadScene("Menu");
    engine.Frame(1 / 60.f);
    auto lines = log.Lines();
    auto reef = std::find(lines.begin(), lines.end(), "scene: loaded Reef");
    auto menu = std::find(lines.begin(), lines.end(), "scene: loaded Menu");
    // Both lines must be present before the order means anything: with Menu missing, its iterator
    // would be the end and still compare as later than Reef.
    ASSERT_NE(reef, lines.end());
    ASSERT_NE(menu, lines.end());
    EXPECT_LT(reef, menu);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_TRUE(At("MenuRoot"));
    EXPECT_FALSE(At("ReefRoot"));
    EXPECT_TRUE(keeperRef) << "a persistent object survives both loads";
    EXPECT_EQ(At("Keeper"), keeper) << "persistent objects are found by path too";
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    auto op = SceneManager::LoadSceneAsync("Reef");
    ASSERT_TRUE(op);
    // Activation has to be forbidden before the first frame runs, because an allowed load
    // activates on the very next frame.
    op->allowSceneActivation = false;
    // The file is read on a worker thread: give it up to a few seconds.
    for (int i = 0; i < 500 && op->progress() < 0.9f; ++i) {
        engine.Frame(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FLOAT_EQ(op->progress(), 0.9f);
    // The read is finished here, so ten more frames show that the load waits for permission and
    // not for the file.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(1 / 60.f);
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    op->allowSceneActivation = true;
    // One frame is enough, as the data has already been read.
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Reef");
    EXPECT_TRUE(At("Keeper"));
}

TEST_F(SceneManagerTest, AnAllowedAsyncLoadStartsOnTheNextFrameHoweverLongTheReadTakes) {
    // A seeded run must play the same frames: the frame that activates the
    // scene may not depend on how fast the worker thread read the file.
    std::string big = R"({"objects": [)";
    // Twenty thousand objects make the file slow to read. The comma goes in front of every object
    // but the first, which keeps the JSON valid.
    for (int i = 0; i < 20000; ++i) {
        big += std::string(i ? "," : "") + R"({"name": "Rock)" + std::to_string(i) + R"("})";
    }
    Write("scenes/Reef.json", big + R"(, {"name": "ReefRoot"}]})");
    auto op = SceneManager::LoadSceneAsync("Reef");
    ASSERT_TRUE(op);
    // There is one frame and no sleep. If the worker is still reading, the frame has to wait for
    // it, or isDone would be false below.
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Reef");
    EXPECT_TRUE(At("ReefRoot"));
}

TEST_F(SceneManagerTest, TheActiveSceneReloadsByItsNameWhereverItCameFrom) {
    const std::string outside = (folder_ / "elsewhere" / "Wreck.json").string();
    Write("elsewhere/Wreck.json", R"({"objects": [{"name": "WreckRoot"}]})");
    Write("extra/Lagoon.json", R"({"objects": [{"name": "LagoonRoot"}]})");
    // A file named like a build-list scene: playing it again plays the file.
    Write("elsewhere/Menu.json", R"({"objects": [{"name": "MyMenuRoot"}]})");
    struct Case {
        std::string start;
        const char* name;
        int buildIndex;
        const char* root;
    };
    // A scene loaded from a file path has index -1, even when its name matches the build list:
    // elsewhere/Menu.json must not be taken for Menu at index 1.
    const Case cases[] = {
        {"Reef", "Reef", 2, "ReefRoot"},
        {outside, "Wreck", -1, "WreckRoot"},
        {"extra/Lagoon.json", "Lagoon", -1, "LagoonRoot"},
        {(folder_ / "elsewhere" / "Menu.json").string(), "Menu", -1, "MyMenuRoot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_EQ(SceneManager::LoadSceneNow(c.start), "");
        // Each round leaves the same scene active, so the second one reloads what the first one
        // loaded.
        for (bool async : {false, true}) {
            // Taken again in every round, because the previous reload replaced the objects.
            Ref<GameObject> before(At(c.root));
            ASSERT_TRUE(before);
            // A new capture for each round keeps the line of an earlier load from satisfying the
            // check.
            LogCapture log;
            const SceneInfo active = SceneManager::GetActiveScene();
            EXPECT_EQ(active.name, c.name);
            EXPECT_EQ(active.buildIndex, c.buildIndex);
            if (async) {
                // Only the name is passed, "Wreck" and not its path, so the manager has to
                // remember which file the active scene came from.
                auto op = SceneManager::LoadSceneAsync(active.name);
                ASSERT_TRUE(op);
                for (int i = 0; i < 500 && !op->isDone(); ++i) {
                    engine.Frame(1 / 60.f);
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                EXPECT_TRUE(op->isDone());
            } else {
                SceneManager::LoadScene(active.name);
                engine.Frame(1 / 60.f);
            }
            EXPECT_TRUE(log.Contains(std::string("scene: loaded ") + c.name)) << "async " << async;
            EXPECT_FALSE(before) << "the old objects went";
            EXPECT_TRUE(At(c.root)) << "and the scene came again";
            EXPECT_EQ(SceneManager::GetActiveScene().name, c.name);
            EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, c.buildIndex);
        }
    }
    // Once another scene is active, build-list names mean the build list again.
    SceneManager::LoadScene("Reef");
    engine.Frame(1 / 60.f);
    SceneManager::LoadScene("Menu");
    engine.Frame(1 / 60.f);
    // The last case left the other Menu file active. Loading Reef in between ends its claim to the
    // name, so MenuRoot appears here and not MyMenuRoot.
    EXPECT_TRUE(At("MenuRoot"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(SceneManagerTest, UnknownScenesAndBrokenFilesAreReportedAndChangeNothing) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    // The list holds indices 0 to 2, so 7 is out of range.
    SceneManager::LoadScene(7);
    // The file is broken after the build list was read. Menu is still a known name, and the
    // failure comes only from loading its content.
    Write("scenes/Menu.json", R"({"objects": [{"name": 1}]})");
    SceneManager::LoadScene("Menu");
    // All three requests are handled in this one frame, and a failed one must not keep the next
    // from being reported.
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(log.Contains("scene \"Nowhere\" is not in the build list"));
    EXPECT_TRUE(log.Contains("no scene at build index 7"));
    EXPECT_TRUE(log.Contains("scenes/Menu.json: $.objects[0].name"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    EXPECT_TRUE(At("BootRoot"));
}

}  // namespace
}  // namespace tf::test
