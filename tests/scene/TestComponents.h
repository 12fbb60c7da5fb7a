/*
 * Gives the scene tests a component to load into, with fields for JSON to fill and counters that
 * record which calls arrived.
 */
#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "core/Event.h"

namespace tf::test {

enum class Mood { Calm, Angry };
// The names stand in the order of the enumerators, so "Angry" in JSON becomes Mood::Angry.
TF_ENUM_NAMES(Mood, "Calm", "Angry")

struct Loot {
    TF_RECORD(Loot)
    std::string item;
    int count = 0;
    Ref<GameObject> holder;
};

// A component with one field of every kind the loader reads.
class Probe : public Behaviour {
public:
    TF_COMPONENT(Probe, Behaviour)
    int hp = 10;
    float speed = 1.5f;
    bool brave = false;
    std::string title;
    Vector3 offset{};
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> scores;
    std::vector<Loot> loot;
    Ref<GameObject> target;
    Ref<Probe> buddy;
    Ref<GameObject> spawnTemplate;
    EventList onPoke;
    int awakeCount = 0;
    int pokes = 0;
    std::string lastWord;

    void Awake() override { ++awakeCount; }
    void Poke() { ++pokes; }
    // Appends to lastWord without clearing it; zero or negative times adds nothing.
    void Say(std::string word, int times) {
        for (int i = 0; i < times; ++i) {
            lastWord += word;
        }
    }
};

}  // namespace tf::test
