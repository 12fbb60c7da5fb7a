/*
 * Checks that a MySoundManager turns an object's name into one of its clips and plays that clip on
 * the AudioSource beside it. The fixture puts both components on one GameObject, gives each
 * material its own named clip and runs a frame, so the tests see the manager after startup.
 * ClipFor is judged by the name of the clip it returns, PlaySound by the number of voices on the
 * source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Core.h"
#include "game_flow/MySoundManager.h"

using namespace tf;

namespace {

class MySoundManagerTest : public ::testing::Test {
protected:
    // A member, so the engine already exists when SetUp creates objects.
    Engine engine;
    MySoundManager* sounds = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        GameObject* go = GameObject::Create("SoundManager");
        source = go->AddComponent<AudioSource>();
        // The tests count voices from zero, so the source must not start one by itself.
        source->playOnAwake = false;
        sounds = go->AddComponent<MySoundManager>();
        sounds->WoodSound = Clip("wood");
        sounds->MetalSound = Clip("metal");
        sounds->GrassSound = Clip("grass");
        sounds->BuildingHitSound = Clip("building");
        sounds->CarHitSound = Clip("car");
        sounds->TreeSound = Clip("tree");
        engine.Frame(1 / 60.f);
    }
    static Ref<AudioClip> Clip(const std::string& name) {
        // The samples are all 0.1, since the tests tell clips apart by name alone.
        return &AudioClip::Create(name, 1, 8000, std::vector<float>(8000, 0.1f));
    }
};

TEST_F(MySoundManagerTest, FirstMatchingGroupPicksTheMaterial) {
    // A nullptr clip means the name must pick nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"StreetLight", "metal"},  // metal is tested before the "tree" of grass
        {"BoatDeck", "wood"},      // wood is tested before metal
        {"Deck_02", "metal"},       {"Maple (3)", "grass"}, {"small tree", "grass"},
        {"Building_A", "building"}, {"Vehicle", "car"},     {"firewood", "wood"},
        {"Tree", nullptr},  // case-sensitive: no group has "Tree"
        {"Rock", nullptr},
    };
    for (auto [name, clip] : cases) {
        SCOPED_TRACE(name);
        Ref<AudioClip> picked = sounds->ClipFor(name);
        if (clip) {
            // Stops the test before an empty Ref is dereferenced on the next line.
            ASSERT_TRUE(picked);
            EXPECT_EQ(picked->name, clip);
        } else {
            EXPECT_FALSE(picked);
        }
    }
}

TEST_F(MySoundManagerTest, PublishesItselfAndPlaysOnlyMatchedNamesOverlapping) {
    EXPECT_EQ(MySoundManager::ins, sounds);
    EXPECT_EQ(sounds->AS, source);
    sounds->PlaySound("Tree");
    EXPECT_EQ(source->VoiceCount(), 0);
    sounds->PlaySound("Crate");
    sounds->PlaySound("Chair");
    // No frame runs between the two calls, so both voices are counted together: the second sound
    // does not replace the first.
    EXPECT_EQ(source->VoiceCount(), 2);
}

TEST_F(MySoundManagerTest, WithoutAnAudioSourceNothingPlays) {
    auto* bare = GameObject::Create("Quiet")->AddComponent<MySoundManager>();
    bare->WoodSound = Clip("wood2");
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(bare->AS);
    bare->PlaySound("Boat");  // must not crash
    // The fixture's source stays silent too, so the bare manager does not borrow another object's
    // source.
    EXPECT_EQ(source->VoiceCount(), 0);
}

}  // namespace
