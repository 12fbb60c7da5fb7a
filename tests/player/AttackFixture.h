/*
 * Gives the attack tests an engine, fresh preferences, two projectile templates and a ready shark.
 * SetUp prepares all but the shark, since tests want to configure it first; they call MakeShark,
 * then drive time with Run and PressAttack and read the outcome with Spawned.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/AnimationClip.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Core.h"
#include "files/TempFolder.h"
#include "input/Input.h"
#include "player/AttackTriggerC.h"
#include "player/BulletStatusC.h"
#include "player/GlobalConditionC.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"

namespace tf::test {

// A shark with a status, an audio source, an attack point and an attack
// controller whose normal attack spawns "Bite" and whose skill 0 spawns
// "Ball"; frames of 50 ms.
class AttackFixture : public ::testing::Test {
protected:
    // Declared before engine, so it is destroyed after it and the folder outlasts the objects.
    TempFolder folder_{"attack-test"};
    Engine engine;
    // These three are null until MakeShark runs and are overwritten by each call; a test that
    // makes several sharks must destroy the earlier one itself.
    GameObject* shark = nullptr;
    StatusC* status = nullptr;
    AttackTriggerC* attack = nullptr;
    GameObject* bite = nullptr;  // templates
    GameObject* ball = nullptr;

    void SetUp() override {
        PlayerPrefs::Open(folder_ / "prefs.db");
        // A fixed seed keeps random rolls the same from run to run.
        Random::InitState(7);
        Input::ReleaseAll();
        bite = engine.CreateTemplate("Bite");
        bite->AddComponent<BulletStatusC>();
        ball = engine.CreateTemplate("Ball");
        ball->AddComponent<BulletStatusC>();
    }
    void TearDown() override {
        Input::ReleaseAll();
        PlayerPrefs::Close();
    }

    static Ref<AnimationClip> Clip(const std::string& name, float length) {
        return &AnimationClip::Create(name, length);
    }
    static Ref<AudioClip> Sound(const std::string& name) {
        return &AudioClip::Create(name, 1, 8000, std::vector<float>(4000, 0.1f));
    }

    // Builds the shark; configure sets the controller's fields before it wakes.
    template <class F>
    void MakeShark(F configure) {
        // A staged object does not wake until Launch, so the fields below are in place when the
        // controller first reads them.
        shark = engine.CreateStagedObject("Shark");
        status = shark->AddComponent<StatusC>();
        status->maxHealth = status->health = 100;
        status->mana = 100;
        shark->AddComponent<AudioSource>()->playOnAwake = false;
        GameObject* point = engine.CreateStagedObject("AttackPoint", &shark->transform());
        attack = shark->AddComponent<AttackTriggerC>();
        attack->attackPoint = &point->transform();
        attack->attackPrefab = &bite->transform();
        attack->attackCombo = {Clip("swing1", 0.4f), Clip("swing2", 0.4f), Clip("swing3", 0.6f)};
        attack->skill[0].skillPrefab = &ball->transform();
        attack->skill[0].skillAnimation = Clip("cast", 0.5f);
        // Runs after the defaults so that it can replace any of them.
        configure(*attack);
        engine.Launch(*shark);
    }
    void MakeShark() {
        MakeShark([](AttackTriggerC&) {});
    }

    void Run(float seconds) {
        // The small margin absorbs rounding in the summed steps: Run(0.4f) gives 8 frames, not a
        // ninth when the sum falls just short of 0.4.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            engine.Frame(0.05f);
        }
    }
    // Key A down for one frame.
    void PressAttack() {
        Input::SetKeyState(KeyCode::A, true);
        engine.Frame(0.05f);
        Input::SetKeyState(KeyCode::A, false);
    }
    static int Spawned(const std::string& templ) {
        int n = 0;
        for (auto* b : FindObjectsOfType<BulletStatusC>()) {
            // Templates lack the "(Clone)" suffix and are not counted; neither are copies that
            // have already been destroyed.
            n += b->gameObject().name == templ + "(Clone)" ? 1 : 0;
        }
        return n;
    }
};

}  // namespace tf::test
