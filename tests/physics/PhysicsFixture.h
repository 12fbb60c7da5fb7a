/*
 * Gives the physics tests a running engine, short helpers for building objects and a recorder for
 * contact callbacks. PhysicsTest owns one engine per test, since gtest constructs a new fixture
 * each time, and its helpers create objects in whichever engine is current. ContactLog sits on an
 * object as a component and turns callbacks into strings that tests count or compare in order.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Core.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace tf::test {

// Writes every contact callback its object gets as "<Callback>:<other object>".
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    // Also written here when set: outlives the log when its object is destroyed.
    std::vector<std::string>* mirror = nullptr;
    // Hits and collisions are stored as copies, so a test can read their details after the
    // callback has returned. The collider pointers inside them are not owned.
    std::vector<ControllerColliderHit> hits;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& c) override { Add("TriggerEnter", c); }
    void OnTriggerStay(Collider& c) override { Add("TriggerStay", c); }
    void OnTriggerExit(Collider& c) override { Add("TriggerExit", c); }
    void OnCollisionEnter(Collision& c) override {
        collisions.push_back(c);
        Add("CollisionEnter", *c.collider);
    }
    void OnCollisionExit(Collision& c) override { Add("CollisionExit", *c.collider); }
    void OnControllerColliderHit(ControllerColliderHit& h) override {
        hits.push_back(h);
        Add("Hit", *h.collider);
    }
    // Matches the whole string, so objects sharing a name are counted together.
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
    void Clear() {
        events.clear();
        hits.clear();
        collisions.clear();
    }

private:
    void Add(const char* what, Collider& c) {
        events.push_back(std::string(what) + ":" + c.gameObject().name);
        if (mirror) {
            mirror->push_back(events.back());
        }
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetLocalPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    CharacterController* Controller(const std::string& name, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetLocalPosition(pos);
        return go->AddComponent<CharacterController>();
    }
    // The log goes on the same object as the given component, because that object receives the
    // callbacks.
    template <class T>
    ContactLog* LogOn(T* component) {
        // The template keyword is required: the type of gameObject() depends on T, and without it
        // the < would parse as less-than.
        return component->gameObject().template AddComponent<ContactLog>();
    }
    // Runs whole physics steps (one frame each) of the current engine (a case
    // may run in an engine of its own).
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Uses the current engine and not the member below, so a test that creates its own
            // engine steps that one.
            Engine::Current().Frame(kStep);
        }
    }
    PhysicsWorld& world() { return Engine::Current().System<PhysicsWorld>(); }

    Engine engine;
};

}  // namespace tf::test
