#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Core.h"
#include "files/TempFolder.h"
#include "player/GlobalConditionC.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"

namespace tf::test {

// One engine, a scratch preference store and a seeded generator per test.
class StatusFixture : public ::testing::Test {
protected:
    TempFolder folder_{"status-test"};
    Engine engine;

    void SetUp() override {
        PlayerPrefs::Open(folder_ / "prefs.db");
        Random::InitState(20240611);
    }
    void TearDown() override { PlayerPrefs::Close(); }

    StatusC* MakeStatus(std::string name = "Creature", std::string tag = "Untagged",
                        int maxHealth = 100) {
        GameObject* go = GameObject::Create(std::move(name));
        go->SetTag(std::move(tag));
        auto* s = go->AddComponent<StatusC>();
        s->maxHealth = maxHealth;
        s->health = maxHealth;
        return s;
    }

    // Runs frames of 50 ms of game time until the given seconds have passed.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            engine.Frame(0.05f);
        }
    }
};

}  // namespace tf::test
