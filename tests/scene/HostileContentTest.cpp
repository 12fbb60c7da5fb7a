// Content written to hurt: deep prefab chains, prefab "bombs", scene names
// reaching out of the content folder, numbers no field can hold. Each gets a
// one-line error naming the file and the JSON path, and the running scene stays.
#include <climits>

#include "SceneFixture.h"
#include "TestComponents.h"
#include "core/Log.h"

namespace tf::test {
namespace {

class HostileContentTest : public SceneFixture {
protected:
    HostileContentTest() { Write("scenes/Keeper.json", R"({"objects": [{"name": "Keeper"}]})"); }
    // Replaces whatever is running with a scene of exactly one object, which gives later checks a
    // known state to compare with.
    void KeepRunningScene() { ASSERT_EQ(SceneManager::LoadSceneNow("scenes/Keeper.json"), ""); }

    // prefabs/P0.json holds P1 holds P2 ... down to a plain object.
    void PrefabChain(int depth) {
        // Writes depth + 1 files. A depth of 2 makes P0 hold P1, P1 hold P2, and P2 the plain
        // object "Bottom".
        for (int i = 0; i < depth; ++i) {
            Write("prefabs/P" + std::to_string(i) + ".json",
                  R"({"name": "L)" + std::to_string(i) +
                      R"(", "children": [{"prefab": "prefabs/P)" + std::to_string(i + 1) +
                      R"(.json"}]})");
        }
        Write("prefabs/P" + std::to_string(depth) + ".json", R"({"name": "Bottom"})");
    }
    // prefabs/B0.json has `fan` copies of B1, each of B2 ...: fan^levels objects.
    void PrefabBomb(int levels, int fan) {
        // A few files stand for a huge tree: 3 levels with a fan of 10 give 1 + 10 + 100 + 1000 =
        // 1111 objects from four files.
        for (int i = 0; i < levels; ++i) {
            std::string children;
            for (int c = 0; c < fan; ++c) {
                // The separator is left out before the first child, which keeps the array valid
                // JSON.
                children += std::string(c ? ", " : "") + R"({"prefab": "prefabs/B)" +
                            std::to_string(i + 1) + R"(.json"})";
            }
            Write("prefabs/B" + std::to_string(i) + ".json",
                  R"({"name": "B", "children": [)" + children + "]}");
        }
        Write("prefabs/B" + std::to_string(levels) + ".json", R"({"name": "Leaf"})");
    }
};

TEST_F(HostileContentTest, BadContentFailsWithFileAndPathAndKeepsTheRunningScene) {
    // The two break different limits. The chain is far deeper than 16, while the bomb nests only
    // 11 prefabs but would come to over 10^10 objects, so the object count has to stop it.
    PrefabChain(40);
    PrefabBomb(10, 10);
    struct Case {
        const char* what;
        std::string json;
        std::string says;
    };
    // The last case is the tightest: 2147483648 is one more than the largest 32-bit signed
    // integer.
    const Case cases[] = {
        {"a prefab chain 40 deep", R"({"objects": [{"prefab": "prefabs/P0.json"}]})",
         "nested deeper than 16 prefabs"},
        {"a prefab bomb", R"({"objects": [{"prefab": "prefabs/B0.json"}]})",
         "more than 250000 objects"},
        {"an integer field of 1e30",
         R"({"objects": [{"components": [{"type": "Probe", "hp": 1e30}]}]})",
         "$.objects[0].components[0].hp"},
        {"an integer field of -1e30",
         R"({"objects": [{"components": [{"type": "Probe", "hp": -1e30}]}]})",
         "$.objects[0].components[0].hp"},
        {"an integer field of 2^31",
         R"({"objects": [{"components": [{"type": "Probe", "hp": 2147483648.0}]}]})",
         "$.objects[0].components[0].hp"},
    };
    for (const Case& c : cases) {
        KeepRunningScene();
        const std::string error = Load(c.json);
        EXPECT_NE(error.find("scenes/Inline.json: $.objects[0]"), std::string::npos)
            << c.what << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << " -> " << error;
        EXPECT_TRUE(At("Keeper")) << c.what;
        // A count of 1 shows that no half-built object of the failed scene stayed behind.
        EXPECT_EQ(engine.ObjectCount(), 1u) << c.what;
    }
}

TEST_F(HostileContentTest, PrefabsWithinTheLimitsStillLoad) {
    // P0 to P15 are 16 nested prefabs, exactly the depth still allowed.
    PrefabChain(15);
    PrefabBomb(3, 10);
    EXPECT_EQ(Load(R"({"objects": [{"prefab": "prefabs/P0.json", "name": "Chain"},
                                   {"prefab": "prefabs/B0.json", "name": "Bomb"}]})"),
              "");
    // The scene's own name replaces the prefab root's "L0" with "Chain", so the path goes on with
    // L1.
    EXPECT_TRUE(At("Chain/L1/L2/L3/L4/L5/L6/L7/L8/L9/L10/L11/L12/L13/L14/Bottom"));
    EXPECT_EQ(engine.ObjectCount(), 16u + 1u + 10u + 100u + 1000u);
}

TEST_F(HostileContentTest, SceneNamesFromContentStayInTheContentFolder) {
    Write("scenes/Inside.json", R"({"objects": [{"name": "Inside"}]})");
    // A scene file beside the content folder that content must not reach.
    std::ofstream(folder_.Path().parent_path() / "Outside.json")
        << R"({"objects": [{"name": "Outside"}]})";
    const std::string outside = (folder_.Path().parent_path() / "Outside.json").string();
    KeepRunningScene();
    // The last name contains a zero byte. The explicit length of 19 (13 + 1 + 5) keeps it whole,
    // since a string built from the bare literal would end at "scenes/Inside", a name without the
    // extension.
    for (const std::string& name :
         {outside, std::string("../Outside.json"), std::string("scenes/../../Outside.json"),
          std::string("./../Outside.json"), std::string("scenes/Inside\0.json", 19)}) {
        LogCapture log;
        SceneManager::LoadScene(name);
        // LoadScene is called without a result to check, so the outcome is looked at after a
        // frame: the old scene still there and exactly one "scene: " line logged.
        engine.Frame(1 / 60.f);
        EXPECT_TRUE(At("Keeper")) << name;
        EXPECT_FALSE(At("Outside")) << name;
        EXPECT_EQ(log.Count("scene: "), 1u) << name;
    }
    // A plain name inside the folder must still load, so the refusals above can't come from
    // refusing everything.
    SceneManager::LoadScene("scenes/Inside.json");
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(At("Inside"));
    // This file lies beside the temporary folder and not in it, so the test deletes it itself.
    std::filesystem::remove(folder_.Path().parent_path() / "Outside.json");
}

TEST_F(HostileContentTest, ClosingASceneUnindexesItsTagsAndKeepsPersistentOnes) {
    std::string objects;
    for (int i = 0; i < 2000; ++i) {
        // Odd numbers become "Fish" and even ones "Rock", 1000 of each, so F1 below is a fish.
        objects += std::string(i ? ", " : "") + R"({"name": "F)" + std::to_string(i) +
                   R"(", "tag": ")" + (i % 2 ? "Fish" : "Rock") + R"("})";
    }
    ASSERT_EQ(Load(R"({"objects": [)" + objects + "]}"), "");
    GameObject* kept = At("F1");
    DontDestroyOnLoad(kept);
    ASSERT_EQ(engine.TaggedObjects("Fish").size(), 1000u);
    // Loading the keeper scene closes the big one. Only the object marked to persist may remain in
    // the tag index, so one fish is left and a search for "Rock" finds nothing.
    KeepRunningScene();
    ASSERT_EQ(engine.TaggedObjects("Fish").size(), 1u);
    EXPECT_EQ(engine.FindWithTag("Fish"), kept);
    EXPECT_EQ(engine.FindWithTag("Rock"), nullptr);
}

}  // namespace
}  // namespace tf::test
