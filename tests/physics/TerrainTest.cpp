/*
 * Checks that terrain heights, the terrain collider and terrain loading agree with one another.
 * Ramp loads a small fixture asset and places it away from the origin, so that a forgotten offset
 * shows up. SampleHeight is first compared with the raw grid, and then serves as the reference for
 * rays and for a controller that lands. The loading tests write files to a temporary folder and
 * point the content root at it, which they must undo because the root is shared beyond the test.
 */
#include <fstream>

#include "PhysicsFixture.h"
#include "core/Content.h"
#include "files/TempFolder.h"
#include "physics/Terrain.h"
#include "physics/TerrainCollider.h"
#include "scene/SceneManager.h"

namespace tf::test {
namespace {

class TerrainTest : public PhysicsTest {
protected:
    // The registry is static, so what it holds would otherwise carry over into the next test.
    // gtest calls this before the fixture is destroyed, so the engine and its terrains still exist
    // here.
    void TearDown() override { TerrainData::ClearRegistry(); }
    // The fixture content/terrain/test_ramp.json: 5 x 5 samples over 40 x 40
    // units, heights up to 10; placed at (100, -3, 50).
    Terrain* Ramp() {
        GameObject* go = GameObject::Create("Terrain");
        go->transform().SetLocalPosition({100, -3, 50});
        auto* terrain = go->AddComponent<Terrain>();
        std::string error;
        terrain->terrainData = TerrainData::LoadAsset("test_ramp", error);
        // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that
        // returns a value.
        EXPECT_EQ(error, "");
        go->AddComponent<TerrainCollider>();
        return terrain;
    }
};

TEST_F(TerrainTest, SampleHeightMatchesTheGridAndInterpolatesBetween) {
    Terrain* terrain = Ramp();
    const TerrainData& data = *terrain->terrainData;
    ASSERT_EQ(data.resolutionX, 5);
    const Vector3 o{100, -3, 50};
    for (int z = 0; z < 5; ++z) {
        for (int x = 0; x < 5; ++x) {
            // Heights are stored row by row with x running fastest, as fractions of the full
            // height of 10. Five samples over 40 units are 10 apart, and the y of 99 passed in
            // must not matter.
            const float expected = o.y + data.heights[static_cast<size_t>(z * 5 + x)] * 10;
            EXPECT_NEAR(terrain->SampleHeight(o + Vector3(x * 10.f, 99, z * 10.f)), expected, 1e-4f)
                << x << "," << z;
        }
    }
    // Cell (1..2, 1..2): corners h11 = 1.75, h21 = 3.0, h12 = 2.25, h22 = 6.5
    // (in units); the split runs from (2, 1) to (1, 2).
    auto at = [&](float gx, float gz) {
        // Takes grid coordinates, 10 units per cell, and returns the height above the terrain's
        // origin.
        return terrain->SampleHeight(o + Vector3(gx, 0, gz) * 10.f) - o.y;
    };
    EXPECT_NEAR(at(1.5f, 1.f), (1.75f + 3.f) / 2, 1e-4f) << "along an edge";
    // This point lies in the triangle at h11 and gives 1.75 + 0.3125 + 0.125 = 2.1875. Blending
    // all four corners would give 2.375, so the check tells the two methods apart.
    EXPECT_NEAR(at(1.25f, 1.25f), 1.75f + 0.25f * (3.f - 1.75f) + 0.25f * (2.25f - 1.75f), 1e-4f);
    // Past the split the plane is measured from h22 instead: 6.5 - 1.0625 - 0.875 = 4.5625.
    EXPECT_NEAR(at(1.75f, 1.75f), 6.5f + 0.25f * (2.25f - 6.5f) + 0.25f * (3.f - 6.5f), 1e-4f);
    EXPECT_NEAR(at(-3.f, 0.f), at(0, 0), 1e-5f) << "clamped outside the grid";
    EXPECT_EQ(Terrain::activeTerrain, terrain);
}

TEST_F(TerrainTest, TheColliderIsTheSurfaceSampleHeightDescribes) {
    Terrain* terrain = Ramp();
    // The uneven strides give 11 by 10 rays that land at varied places within the cells, in both
    // triangles, and stay inside the 4 x 4 cell grid.
    for (float gx = 0.1f; gx < 4; gx += 0.37f) {
        for (float gz = 0.2f; gz < 4; gz += 0.41f) {
            const Vector3 top{100 + gx * 10, 50, 50 + gz * 10};
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(top, Vec3::down, hit)) << gx << "," << gz;
            EXPECT_NEAR(hit.point.y, terrain->SampleHeight(top), 2e-3f) << gx << "," << gz;
        }
    }
}

TEST_F(TerrainTest, AControllerSettlesOnTheTerrain) {
    Terrain* terrain = Ramp();
    const Vector3 start{115, 20, 65};
    CharacterController* cc = Controller("Diver", start);
    ContactLog* log = LogOn(cc);
    // The controller starts about 20 units up and falls 1 per move, so 60 is a generous limit that
    // ends the loop if it never lands.
    for (int i = 0; i < 60 && !cc->isGrounded(); ++i) {
        cc->Move({0, -1, 0});
    }
    EXPECT_TRUE(cc->isGrounded());
    const float bottom = cc->transform().position().y - cc->height / 2;
    // On a slope a body with some width touches the ground uphill of its centre first, so its
    // bottom can rest above the height sampled there. One radius allows for that.
    EXPECT_NEAR(bottom, terrain->SampleHeight(start), cc->radius);
    EXPECT_GE(log->Count("Hit:Terrain"), 1);
    EXPECT_GT(log->hits.back().normal.y, 0.5f);
}

TEST_F(TerrainTest, MalformedTerrainFilesNameTheProblem) {
    TempFolder folder("terrain-test");
    const auto oldRoot = Content::Root();
    Content::SetRoot(folder.Path());
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"size": [1, 1, 1], "resolution": 2})", "missing \"heights\""},
        {R"({"size": [1, 1], "resolution": 2, "heights": [0, 0, 0, 0]})", "$.size"},
        {R"({"size": [1, 0, 1], "resolution": 2, "heights": [0, 0, 0, 0]})", "above 0"},
        {R"({"size": [1, 1, 1], "resolution": 1, "heights": [0]})", "2 to 8193 samples"},
        {R"({"size": [1, 1, 1], "resolution": [2, 3], "heights": [0, 0, 0, 0]})",
         "expected 6 heights"},
        {R"({"size": [1, 1, 1], "resolution": 2, "heights": [0, 0, "x", 0]})", "$.heights[2]"},
        {R"({"size": [1, 1, 1], "resolution": 2, "heights": [0, 0)", "not valid JSON"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "bad" + std::to_string(i++);
        std::filesystem::create_directories(folder / "terrain");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadAsset reads it.
        std::ofstream(folder / "terrain" / (name + ".json")) << c.json;
        std::string error;
        EXPECT_FALSE(TerrainData::LoadAsset(name, error));
        // The message must name the fault as well as the file. With resolution [2, 3], for
        // instance, 2 * 3 = 6 heights are needed and four are given.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("terrain/" + name + ".json"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(TerrainData::LoadAsset("missing", error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    // The checks above are all EXPECTs, so this line is reached even when one fails.
    Content::SetRoot(oldRoot);
}

TEST_F(TerrainTest, ActiveTerrainFollowsTheMostRecentlyEnabled) {
    Terrain* first = Ramp();
    Terrain* second = Ramp();
    EXPECT_EQ(Terrain::activeTerrain, second);
    // Disabling the newest terrain has to hand the role back to the earlier one that is still
    // enabled.
    second->SetEnabled(false);
    EXPECT_EQ(Terrain::activeTerrain, first);
    Destroy(&first->gameObject());
    Step();
    // The second terrain still exists but is disabled, so it must not take over when the first is
    // gone.
    EXPECT_EQ(Terrain::activeTerrain, nullptr);
}

TEST_F(TerrainTest, ScenesSetColliderFieldsAndNameTerrainData) {
    TempFolder folder("terrain-scene");
    const auto oldRoot = Content::Root();
    std::filesystem::create_directories(folder / "terrain");
    std::filesystem::copy_file(oldRoot / "terrain" / "test_ramp.json",
                               folder / "terrain" / "test_ramp.json");
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "Bay.json") << R"({"objects": [
        {"name": "Terrain", "position": [0, 0, 0], "components": [
            {"type": "Terrain", "terrainData": "test_ramp"},
            {"type": "TerrainCollider"}]},
        {"name": "Gate", "position": [5, 20, 5], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [2, 3, 4], "center": [0, 1, 0]}]}
    ]})";
    Content::SetRoot(folder.Path());
    const std::string error = SceneManager::LoadSceneNow("scenes/Bay.json");
    // The root is restored before the error is asserted, since a failing ASSERT returns at once
    // and would leave the temporary root in place.
    Content::SetRoot(oldRoot);
    ASSERT_EQ(error, "");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 40, 5}, Vec3::down, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Gate");
    // The gate's centre is at y = 20 + 1 = 21 and it is 3 high, so its top is at 22.5. This holds
    // only if both size and center were read from the scene.
    EXPECT_NEAR(hit.point.y, 22.5f, 1e-3f);
    // Ignoring triggers makes the same ray pass the gate and reach the terrain, which shows that
    // isTrigger was read too.
    ASSERT_TRUE(Physics::Raycast({5, 40, 5}, Vec3::down, hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Terrain");
    ASSERT_TRUE(Terrain::activeTerrain);
    EXPECT_NEAR(hit.point.y, Terrain::activeTerrain->SampleHeight({5, 0, 5}), 2e-3f);
}

}  // namespace
}  // namespace tf::test
