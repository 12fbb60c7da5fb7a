#pragma once

#include <gtest/gtest.h>

#include "core/Core.h"
#include "missions/QuestManager.h"
#include "physics/CharacterController.h"

namespace tf::test {

// A world test (each test or case makes its engine): a mission controller that never wakes (no
// panels, no preferences), published as the hub the world reports into,
// playing the given mission of a list long enough for it that never
// completes.
class WorldTest : public ::testing::Test {
protected:
    QuestManager& Missions(int mission) {
        GameObject* go = GameObject::Create("Controller");
        go->SetActive(false);
        auto* q = go->AddComponent<QuestManager>();
        q->Quest.resize(static_cast<size_t>(mission) + 1);
        for (Quests& m : q->Quest) {
            m.CheckPointsInLevel = 99;
        }
        q->currentQuest = mission;
        MissionHub::ins = q;
        return *q;
    }

    // A creature template carrying tag, with a character controller.
    GameObject& Creature(const char* name, const char* tag, float height = 1) {
        GameObject* t = Engine::Current().CreateTemplate(name);
        t->SetTag(tag);
        t->AddComponent<CharacterController>()->height = height;
        return *t;
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Engine::Current().Frame(1 / 60.f);
        }
    }

    static int Tagged(const char* tag) {
        return static_cast<int>(GameObject::TaggedObjects(tag).size());
    }
};

}  // namespace tf::test
