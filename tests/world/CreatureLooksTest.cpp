/*
 * Checks what creatures show on screen: clips that fit their models, a tail beat that follows the
 * swimming speed, a health bar and a trail of bubbles. Most of the tests load real prefabs from
 * the content folder, so they cover those data files as well as the code. No speed is handed to
 * the components under test. Swim moves the transform frame by frame, and SwimRateC and
 * WakeBubblesC have to work the speed out from that movement.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "core/Core.h"
#include "player/FaceCameraC.h"
#include "player/StatusC.h"
#include "player/WakeBubblesC.h"
#include "render/Camera.h"
#include "render/ModelRenderer.h"
#include "render/ParticleSystem.h"
#include "render/model/Model.h"
#include "scene/SceneLoader.h"
#include "ui/Canvas.h"
#include "world/SwimRateC.h"

using namespace tf;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1 / 30.f;

// Returns a new instance of the prefab, or null after recording a failure with the loader's
// message. EXPECT_TRUE does not stop the test, so callers must assert on the result before using
// it.
GameObject* Spawn(const std::string& prefab) {
    std::string error;
    GameObject* original = Prefabs::Load("prefabs/" + prefab + ".json", error);
    EXPECT_TRUE(original) << error;
    return original ? Instantiate(*original) : nullptr;
}

// Swims the object straight ahead at speed for seconds, a frame at a time.
void Swim(GameObject& go, float speed, float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
        // The object moves before the frame runs, so components see this step within the frame it
        // belongs to: speed 3 gives 0.1 per frame of 1/30 second.
        go.transform().SetLocalPosition(go.transform().localPosition() +
                                        Vector3(0, 0, speed * kDt));
        Engine::Current().Frame(kDt);
    }
}

}  // namespace

// Every object that carries a model and an animator: each clip its states
// play moves parts that model has, so no swim or death silently does nothing.
TEST(CreatureLooks, EveryAnimatedPrefabsClipsDriveItsModelsParts) {
    Engine engine;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TF_CONTENT_DIR) / "prefabs")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::string error;
        GameObject* root = Prefabs::Load("prefabs/" + entry.path().filename().string(), error);
        ASSERT_TRUE(root) << error;
        for (ModelRenderer* renderer : root->GetComponentsInChildren<ModelRenderer>(true)) {
            const Animator* animator = renderer->GetComponent<Animator>();
            // Without a controller or a model there is nothing to compare, and such an object must
            // not add to the count either.
            if (!animator || !animator->controller || !renderer->model) {
                continue;
            }
            SCOPED_TRACE(entry.path().stem().string() + " / " + renderer->model->name);
            for (const AnimatorStateDef& state : animator->controller->states) {
                if (!state.clip) {
                    continue;
                }
                for (const ClipTrack& track : state.clip->tracks) {
                    // FindPart gives a negative index for a name the model does not have, so a
                    // misspelt track fails here with its clip and part.
                    EXPECT_GE(renderer->model->FindPart(track.part), 0)
                        << state.clip->name << " drives " << track.part;
                }
            }
            ++checked;
        }
    }
    // The loops would also pass if they found nothing, so a minimum number of compared models is
    // required.
    EXPECT_GE(checked, 10);
}

// Creatures beat their tails at the pace they swim: still, cruising, darting.
TEST(CreatureLooks, SwimRateFollowsTheCreaturesSpeed) {
    struct Case {
        const char* prefab;
        float speed;
    };
    for (const Case& c : {Case{"HunterShark", 0}, Case{"HunterShark", 3}, Case{"HunterShark", 6},
                          Case{"EnemyDiver", 1}, Case{"HarpoonDiver", 4}, Case{"TimidFish", 4.5f},
                          Case{"Fish", 2}, Case{"Dino", 3}, Case{"Dolphin", 5}}) {
        SCOPED_TRACE(std::string(c.prefab) + " at " + std::to_string(c.speed));
        Engine engine;
        GameObject* go = Spawn(c.prefab);
        ASSERT_TRUE(go);
        // No chase or patrol: the test alone moves it.
        for (Behaviour* b : go->GetComponents<Behaviour>()) {
            if (!dynamic_cast<SwimRateC*>(b) && !dynamic_cast<StatusC*>(b)) {
                b->SetEnabled(false);
            }
        }
        auto* meter = go->GetComponent<SwimRateC>();
        ASSERT_TRUE(meter);
        // The rate is read after about 60 frames at a steady speed, not while the creature is
        // still getting started.
        Swim(*go, c.speed, 2);
        Animator* animator = go->GetComponentInChildren<Animator>();
        ASSERT_TRUE(animator);
        const float expected = meter->RateFor(c.speed);
        EXPECT_NEAR(animator->GetFloat("swimRate"), expected, 0.05f);
        // The expected rate comes from the component's own RateFor, so it needs a check of its
        // own: above minRate for a moving creature and above zero for a still one.
        EXPECT_GT(expected, c.speed > 0 ? meter->minRate : 0.f);
    }
}

// The bar over a creature's head: hidden until the creature is hurt, shown
// by a hit, gone at its death, and square to the camera.
TEST(CreatureLooks, HealthBarShowsOnAHitAndHidesAtDeath) {
    Engine engine;
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->SetTag("MainCamera");
    // The camera and the diver are turned to different headings, 35 and 120 degrees, so a bar that
    // simply kept its parent's rotation would fail.
    cameraObject->transform().SetEulerAngles({20, 35, 0});
    GameObject* diver = Spawn("EnemyDiver");
    ASSERT_TRUE(diver);
    diver->transform().SetEulerAngles({0, 120, 0});
    auto* status = diver->GetComponent<StatusC>();
    Transform* bar = diver->transform().Find("HealthCanvas");
    ASSERT_TRUE(status && bar);
    auto* canvas = bar->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->renderMode, CanvasRenderMode::WorldSpace);
    Engine::Current().Frame(kDt);
    EXPECT_FALSE(canvas->enabled());

    // Health is lowered directly and not through OnDamage, so the bar has to notice the change
    // from the status itself.
    status->health -= 10;
    Engine::Current().Frame(kDt);
    EXPECT_TRUE(canvas->enabled());
    const Quaternion facing = cameraObject->transform().rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; near 1 means that the bar is turned exactly as the camera is.
    EXPECT_GT(std::abs(glm::dot(bar->rotation(), facing)), 0.999f);
    EXPECT_NEAR(bar->position().y - diver->transform().position().y, 1.5f, 1e-3f);

    status->health = 0;
    Engine::Current().Frame(kDt);
    EXPECT_FALSE(canvas->enabled());
}

// Bubbles trail a shark only once it swims fast, thicker the faster it goes.
TEST(CreatureLooks, WakeBubblesStartPastTheThresholdAndStopBelowIt) {
    Engine engine;
    GameObject* shark = GameObject::Create("Shark");
    GameObject* wake = GameObject::Create("Wake");
    wake->transform().SetParent(&shark->transform(), false);
    auto* bubbles = wake->AddComponent<ParticleSystem>();
    bubbles->rateOverTime = 20;
    auto* trail = shark->AddComponent<WakeBubblesC>();
    trail->bubbles = bubbles;
    struct Case {
        float speed;
        bool emitting;
    };
    // One shark goes through these speeds in order, so emission has to switch on between 5 and 8.
    for (const Case& c : {Case{0, false}, Case{5, false}, Case{8, true}, Case{12, true}}) {
        SCOPED_TRACE(c.speed);
        Swim(*shark, c.speed, 0.5f);
        EXPECT_EQ(bubbles->isEmitting(), c.emitting);
        if (c.emitting) {
            // The share applies to the original 20 each time. Scaling the already reduced rate
            // left by the case at 8 would give too little at 12.
            EXPECT_NEAR(bubbles->rateOverTime, 20 * trail->ShareAt(c.speed), 1e-4f);
        }
    }
    EXPECT_FLOAT_EQ(trail->ShareAt(12), 1);
    EXPECT_GT(bubbles->particleCount(), 0);
    // Slowing the same shark from 12 to 2 checks that a running trail stops, not only that a slow
    // one never starts.
    Swim(*shark, 2, 0.2f);
    EXPECT_FALSE(bubbles->isEmitting());
}
