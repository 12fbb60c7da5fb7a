/*
 * Checks lookup of components by type while objects are added, disabled, deactivated, destroyed
 * and copied. The first lookup is made on an empty scene, so that each later change has to reach
 * an index that already exists.
 */
#include <gtest/gtest.h>

#include "core/Core.h"

using namespace tf;

namespace {

// Not a component, just a plain base class, so that finding it shows that lookup also works by
// interface.
class Greeter {
public:
    virtual ~Greeter() = default;
};
class Marker : public Behaviour {};
class GreetingMarker : public Marker, public Greeter {};

// The lookup answers from the engine's index; these cases hold it to what a
// scan of the scene in order would find.
TEST(FindObjectOfType, FollowsSceneOrderAsComponentsComeAndGo) {
    Engine engine;
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);  // the index now exists, empty
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    auto* onC = c->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), onC);
    auto* onA = a->AddComponent<GreetingMarker>();  // added later, earlier in the scene
    EXPECT_EQ(FindObjectOfType<Marker>(), onA);
    // With two base classes the Greeter part may lie at another address than the component, so the
    // cast is needed to compare the right pointers.
    EXPECT_EQ(FindObjectOfType<Greeter>(), static_cast<Greeter*>(onA));

    onA->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), onC) << "a disabled one is skipped";
    // Passing true also counts disabled components and those on inactive objects.
    EXPECT_EQ(FindObjectOfType<Marker>(true), onA);
    onA->SetEnabled(true);

    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), onC) << "an inactive object is skipped";
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    a->SetActive(true);

    auto* onB = b->AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{onA, onB, onC}));
    Destroy(onA);
    // Destroy waits for the end of the frame, whereas DestroyImmediate below needs none.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(FindObjectOfType<Marker>(), onB);
    EXPECT_EQ(FindObjectOfType<Greeter>(), nullptr);
    DestroyImmediate(b);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{onC}));
}

TEST(FindObjectOfType, CopiesJoinAndTemplatesStayOut) {
    Engine engine;
    GameObject* prefab = engine.CreateTemplate("Prefab");
    prefab->AddComponent<Marker>();
    // Even with inactive ones included nothing is found, so the template is kept out for being a
    // template, not for being inactive.
    EXPECT_EQ(FindObjectOfType<Marker>(true), nullptr);
    GameObject* copy = Instantiate(*prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), copy->GetComponent<Marker>());
    EXPECT_EQ(FindObjectOfType<Transform>(), &copy->transform());
}

}  // namespace
