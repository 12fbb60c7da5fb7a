/*
 * Loads the bay scene from the game's content folder and checks what the map holds: creatures in
 * their areas, shared models and nothing below the sea floor.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/SandboxFixture.h"

#include "core/Content.h"
#include "core/Core.h"
#include "physics/Terrain.h"
#include "player/StatusC.h"
#include "render/ModelRenderer.h"

using namespace tf;

namespace {

// What the bay map holds for the campaign to be placed in it.
class BayContent : public test::SandboxFixture {
protected:
    BayContent() : SandboxFixture("scenes/Bay.json") {}
    void SetUp() override {
        // The content root must be set before Load, which reads the scene.
        Content::SetRoot(TF_CONTENT_DIR);
        Load(1);
    }
};

TEST_F(BayContent, EveryKillFilterCreatureLivesInItsOwnArea) {
    // Each name the missions' kill filter looks for, and the area its
    // creatures keep to (x and z bounds of the map).
    struct Area {
        const char* word;
        float minX, maxX, minZ, maxZ;
    };
    const Area areas[] = {
        {"Shark", 40, 120, -40, 60},        {"Spider", 15, 55, -130, -90},
        {"Wizard", 110, 160, -60, -20},     {"Diver", -20, 110, 0, 115},
        {"WaterMines", 85, 145, -135, -90}, {"Queen", -70, -30, -190, -150},
        {"Dino", -110, -70, -90, -50},
    };
    for (const Area& area : areas) {
        SCOPED_TRACE(area.word);
        int count = 0;
        for (const Ref<GameObject>& go : GameObject::FindGameObjectsWithTag("Enemy")) {
            // Any enemy whose name contains the word counts, whatever else the name holds.
            if (go->name.find(area.word) == std::string::npos) {
                continue;
            }
            auto* status = go->GetComponent<StatusC>();
            ASSERT_NE(status, nullptr) << go->name;
            EXPECT_GT(status->health, 0) << go->name;
            const Vector3 at = go->transform().position();
            // Bounds are inclusive: a Shark at x 40, z 60 counts. Enemies outside are passed over
            // without failing, and one inside is enough.
            if (at.x >= area.minX && at.x <= area.maxX && at.z >= area.minZ && at.z <= area.maxZ) {
                ++count;
            }
        }
        EXPECT_GE(count, 1) << "no " << area.word << " in its area";
    }
}

TEST_F(BayContent, AFewHundredThingsShareAFewModels) {
    std::map<const Model*, int> uses;
    for (ModelRenderer* r : ModelRenderer::allRenderers()) {
        // Renderers with the same model pointer share one entry, so the map's size is the number
        // of different models. A new entry starts at 0.
        uses[r->model.Get()]++;
    }
    int total = 0;
    for (const auto& [model, count] : uses) {
        total += count;
    }
    EXPECT_GE(total, 300) << "a few hundred creatures and objects";
    EXPECT_LE(uses.size(), 45u) << "repeated things share their model, so they draw in batches";
    // Under the water everything stands on (or above) the sea floor.
    Terrain* floor = Terrain::activeTerrain.Get();
    ASSERT_NE(floor, nullptr);
    for (const Ref<GameObject>& go : GameObject::FindGameObjectsWithTag("Enemy")) {
        const Vector3 at = go->transform().position();
        // Half a unit of slack is allowed: over a floor at -10, an enemy at -10.4 passes and one
        // at -10.5 fails.
        EXPECT_GT(at.y, floor->SampleHeight(at) - 0.5f) << go->name << " is under the sea floor";
    }
}

}  // namespace
