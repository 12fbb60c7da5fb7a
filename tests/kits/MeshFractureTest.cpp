/*
 * Breaks a crate into fragments and follows them through their life. The crate is switched off and
 * separate objects with rigid bodies take its place; they move away from its centre and are gone
 * once the lifetime set on the component has run out.
 */
#include <gtest/gtest.h>

#include "core/Core.h"
#include "kits/MeshFracture.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

using namespace tf;

namespace {

class MeshFractureTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* crate = nullptr;

    void SetUp() override {
        Random::InitState(11);
        crate = GameObject::Create("Crate");
        crate->transform().SetPosition({0, 5, 0});
        crate->AddComponent<BoxCollider>();
        engine.Frame(0.02f);
    }
};

TEST_F(MeshFractureTest, FragmentsReplaceTheObjectFlyApartAndRemoveThemselves) {
    auto* settings = crate->AddComponent<MeshFracture>();
    settings->pieces = 4;
    settings->lifetime = 2;
    std::vector<GameObject*> made = MeshFracture::FractureObject(*crate);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_FALSE(crate->activeSelf());
    // Ref tests false once its object is destroyed, so the last loop can ask about fragments whose
    // raw pointers would dangle.
    std::vector<Ref<GameObject>> pieces(made.begin(), made.end());
    std::vector<float> start;
    for (GameObject* p : made) {
        EXPECT_NE(p->GetComponent<Rigidbody>(), nullptr);
        start.push_back(glm::distance(p->transform().position(), Vector3(0, 5, 0)));
    }
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.02f);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(pieces[i]);
        EXPECT_GT(glm::distance(pieces[i]->transform().position(), Vector3(0, 5, 0)),
                  start[i] + 0.2f)
            << "fragment " << i << " did not move away";
    }
    // With the 0.2 s above this makes 2.2 s, just past the 2 s lifetime.
    for (int i = 0; i < 100; ++i) {
        engine.Frame(0.02f);
    }
    for (const Ref<GameObject>& p : pieces) {
        EXPECT_FALSE(p);
    }
}

TEST_F(MeshFractureTest, InactiveObjectsDoNotBreakAgain) {
    // Without a MeshFracture component the call still works and makes six pieces. It also switches
    // the crate off, which is why the second call returns nothing.
    EXPECT_EQ(MeshFracture::FractureObject(*crate).size(), 6u);
    EXPECT_TRUE(MeshFracture::FractureObject(*crate).empty());
}

}  // namespace
