/*
 * Builds scenes from JSON text and checks that the animation components find their clips and
 * controllers by name. BuildScene makes the objects, and Launch then wakes them. A bad name must
 * fail in BuildScene, before anything can be launched.
 */
#include <gtest/gtest.h>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "core/Content.h"
#include "core/Core.h"
#include "scene/SceneLoader.h"

using namespace tf;

namespace {

TEST(AnimationSceneData, ScenesNameClipsAndStateMachines) {
    Content::SetRoot(TF_CONTENT_DIR);
    Engine engine;
    Json doc = Json::parse(R"({"objects": [
        {"name": "Shark", "components": [
            {"type": "Animator", "controller": "shark", "speed": 2},
            {"type": "Animation", "clip": "shark_idle", "clips": ["shark_idle", "shark_bite"],
             "wrapMode": "Loop"}]}]})");
    SceneLoader::Result r = SceneLoader::BuildScene(doc, "scenes/test.json");
    ASSERT_TRUE(r.ok()) << r.error;
    // The checks below run before any frame, so the controller's first state and the default clip
    // must already be active when Launch returns.
    engine.Launch(*r.roots[0]);
    auto* animator = r.roots[0]->GetComponent<Animator>();
    auto* anim = r.roots[0]->GetComponent<Animation>();
    ASSERT_TRUE(animator && anim);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(anim->IsPlaying("shark_idle"));
    anim->Play("shark_bite");
    engine.Frame(1);  // longer than the bite, but the player's wrap mode loops it
    EXPECT_TRUE(anim->IsPlaying("shark_bite"));
}

TEST(AnimationSceneData, AnUnknownClipStopsTheSceneWithItsPath) {
    Engine engine;
    Json doc = Json::parse(R"({"objects": [
        {"name": "Shark", "components": [{"type": "Animation", "clips": ["shark_idle", "nope"]}]}]})");
    SceneLoader::Result r = SceneLoader::BuildScene(doc, "scenes/test.json");
    EXPECT_FALSE(r.ok());
    // The index counts from 0, so clips[1] is the second name in the list.
    EXPECT_NE(r.error.find("clips[1]"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("nope"), std::string::npos) << r.error;
}

}  // namespace
