/*
 * Loads scenes and prefabs written as inline JSON and checks the live objects, or the error text,
 * that come out. Load returns an empty string on success and a message otherwise, so the tests
 * compare it before they look objects up by path with At. Probe receives the field values and
 * references, and its counters show which calls reached it. The prefab tests write their files
 * first, because the scene loaded next names them.
 */
#include "SceneFixture.h"
#include "TestComponents.h"

namespace tf::test {
namespace {

using SceneLoaderTest = SceneFixture;

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldAndResolvesReferences) {
    // Hero refers to Rock, which comes later in the array, and to its own child Bag, which is
    // listed after the components. References can therefore be resolved only once the objects they
    // name exist, not while the fields are being read.
    ASSERT_EQ(Load(R"({"objects": [
        {"name": "Hero", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "hp": 42, "speed": 2, "brave": true, "title": "Chief",
                          "offset": [0.5, 0, -1], "tint": "#ff000080", "mood": "Angry", "scores": [3, 1],
                          "loot": [{"item": "pearl", "count": 2, "holder": {"ref": "Hero/Bag"}}],
                          "target": {"ref": "Rock"}, "buddy": {"ref": "Rock"},
                          "onPoke": [{"target": {"ref": "Rock", "component": "Probe"}, "method": "Poke"},
                                     {"target": {"ref": "Hero/Bag"}, "method": "SetActive", "args": [false]}]}],
         "children": [{"name": "Bag"}]},
        {"name": "Rock", "active": true, "components": [{"type": "Probe", "enabled": false}]}
    ]})"),
              "");
    GameObject* hero = At("Hero");
    GameObject* rock = At("Rock");
    // Both pointers are dereferenced from here on, so a failed lookup has to end the test.
    ASSERT_TRUE(hero && rock);
    auto* p = hero->GetComponent<Probe>();
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer, 3);
    EXPECT_NEAR(hero->transform().position().y, 2.f, 1e-6);
    // A yaw of 90 degrees turns forward from +z to +x, so x is 1. Taken as radians, 90 would give
    // about 0.89 and miss the tolerance.
    EXPECT_NEAR(hero->transform().forward().x, 1.f, 1e-5) << "rotation is Euler degrees";
    EXPECT_EQ(p->hp, 42);
    EXPECT_FLOAT_EQ(p->speed, 2.f);
    EXPECT_TRUE(p->brave);
    EXPECT_EQ(p->title, "Chief");
    EXPECT_EQ(p->offset, Vector3(0.5f, 0, -1));
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->scores, (std::vector<int>{3, 1}));
    // Indexing an empty vector is undefined, so the size must stop the test before loot[0] is
    // read.
    ASSERT_EQ(p->loot.size(), 1u);
    EXPECT_EQ(p->loot[0].holder, At("Hero/Bag"));
    EXPECT_EQ(p->target, rock);
    EXPECT_EQ(p->buddy, rock->GetComponent<Probe>())
        << "an object given for a component field stands for its component";
    EXPECT_FALSE(rock->GetComponent<Probe>()->enabled());
    EXPECT_EQ(p->awakeCount, 1);

    // One Invoke runs both listeners in the JSON: Poke on Rock's Probe and SetActive(false) on
    // Bag. Rock's Probe was loaded disabled, and the call is still expected to reach it.
    p->onPoke.Invoke();
    EXPECT_EQ(rock->GetComponent<Probe>()->pokes, 1);
    // The bag is inactive by now, so At has to find inactive objects as well.
    EXPECT_FALSE(At("Hero/Bag")->activeSelf()) << "a listener may target a game object's SetActive";
}

TEST_F(SceneLoaderTest, BadInputNamesTheFileAndPathAndKeepsTheRunningScene) {
    // Keeper is the running scene for the whole loop below. The cases share one engine, so
    // anything a bad file left behind would also show up in the cases after it.
    ASSERT_EQ(Load(R"({"objects": [{"name": "Keeper"}]})"), "");
    struct Case {
        const char* json;
        const char* path;  // the JSON path the message must name
    };
    // The expected path depends on where the mistake is noticed. A reference to no object is named
    // down to .ref, while a reference to a component of the wrong type stops at the field, as with
    // buddy. An hp of 1.5 must be refused, not rounded to fit the int.
    const Case cases[] = {
        {R"({"objects": [)", "$: malformed JSON"},
        {R"([1, 2])", "$: expected a scene object"},
        {R"({"objects": [], "extra": 1})", "$.extra"},
        {R"({"objects": [{"name": 5}]})", "$.objects[0].name"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "$.objects[0].colour"},
        {R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})",
         "$.objects[0].components[0].type"},
        {R"({"objects": [{"components": [{"type": "Probe", "hp": "many"}]}]})",
         "$.objects[0].components[0].hp"},
        {R"({"objects": [{"components": [{"type": "Probe", "hp": 1.5}]}]})",
         "$.objects[0].components[0].hp"},
        {R"({"objects": [{"components": [{"type": "Probe", "nope": 1}]}]})",
         "$.objects[0].components[0].nope"},
        {R"({"objects": [{"components": [{"type": "Probe", "offset": [1, 2]}]}]})",
         "$.objects[0].components[0].offset"},
        {R"({"objects": [{"components": [{"type": "Probe", "mood": "Sleepy"}]}]})",
         "$.objects[0].components[0].mood"},
        {R"({"objects": [{"children": [{"components": [{"type": "Probe", "target": {"ref": "Nobody"}}]}]}]})",
         "$.objects[0].children[0].components[0].target.ref"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "buddy": {"ref": "A", "component": "Transform"}}]}]})",
         "$.objects[0].components[0].buddy"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPoke": [{"target": {"ref": "A", "component": "Probe"}, "method": "Fly"}]}]}]})",
         "$.objects[0].components[0].onPoke[0].target"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "loot": [{"item": 3}]}]}]})",
         "$.objects[0].components[0].loot[0].item"},
        {R"({"objects": [{"prefab": "prefabs/Missing.json"}]})", "$.objects[0].prefab"},
        {R"({"objects": [{"prefab": "../outside.json"}]})", "$.objects[0].prefab"},
        {R"({"objects": [{"layer": 40}]})", "$.objects[0].layer"},
    };
    for (const Case& c : cases) {
        std::string error = Load(c.json);
        EXPECT_NE(error.find("scenes/Inline.json: "), std::string::npos)
            << c.json << " -> " << error;
        // This is a substring search, so the message may go on after the path with its
        // explanation.
        EXPECT_NE(error.find(c.path), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        EXPECT_TRUE(At("Keeper")) << "a scene that fails to load leaves the running one: "
                                  << c.json;
        // The one object is Keeper. In the cases with a nested child or a later field at fault,
        // objects that were already built for the bad file have to be gone again.
        EXPECT_EQ(engine.ObjectCount(), 1u) << "nothing of the bad file is kept: " << c.json;
    }
}

TEST_F(SceneLoaderTest, PrefabInstancesTakeOverridesAndAdditions) {
    // The prefab refers to its own child by a path from its root, Fish/Fin. The scene below uses
    // the prefab twice, once under another name, so that path alone cannot tell the two fins
    // apart.
    Write("prefabs/Fish.json",
          R"({"name": "Fish", "tag": "Fish", "components": [{"type": "Probe", "hp": 5,
        "target": {"ref": "Fish/Fin"}}], "children": [{"name": "Fin", "components": [{"type": "Probe", "hp": 1}]}]})");
    // An override's path starts below the instance root, so it is "Fin" and not "Nemo/Fin". A
    // reference inside an override is looked up in the scene instead, which is how it reaches
    // Rock.
    ASSERT_EQ(Load(R"({"objects": [
        {"prefab": "prefabs/Fish.json", "name": "Nemo", "position": [4, 0, 0],
         "overrides": [{"path": "Fin", "component": "Probe", "hp": 9, "target": {"ref": "Rock"}}],
         "children": [{"name": "Hat"}]},
        {"prefab": "prefabs/Fish.json"},
        {"name": "Rock"}
    ]})"),
              "");
    GameObject* nemo = At("Nemo");
    ASSERT_TRUE(nemo);
    EXPECT_EQ(nemo->tag(), "Fish");
    EXPECT_EQ(nemo->transform().position().x, 4.f);
    EXPECT_EQ(nemo->GetComponent<Probe>()->hp, 5);
    // Nemo's target was written as Fish/Fin. Looked up by that path in the loaded scene it would
    // give the second instance's fin, so it must be tied to the copy it belongs to.
    EXPECT_EQ(nemo->GetComponent<Probe>()->target, At("Nemo/Fin"))
        << "the prefab's own references follow the copy";
    // The override replaces the prefab's 1 with 9. The root's hp of 5, checked above, is untouched
    // because the override names only Fin.
    EXPECT_EQ(At("Nemo/Fin")->GetComponent<Probe>()->hp, 9);
    EXPECT_EQ(At("Nemo/Fin")->GetComponent<Probe>()->target, At("Rock"));
    EXPECT_TRUE(At("Nemo/Hat"));
    EXPECT_EQ(At("Fish/Fin")->GetComponent<Probe>()->hp, 1) << "overrides touch one instance only";
    EXPECT_EQ(At("Fish")->GetComponent<Probe>()->target, At("Fish/Fin"));
}

TEST_F(SceneLoaderTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    // Three kinds of reference point at Tank: a game object, a component and an event listener's
    // target. Each has to be redirected separately when the hierarchy is copied.
    Write("prefabs/Diver.json",
          R"({"name": "Diver", "components": [{"type": "Probe", "target": {"ref": "Diver/Tank"},
        "buddy": {"ref": "Diver/Tank", "component": "Probe"},
        "onPoke": [{"target": {"ref": "Diver/Tank", "component": "Probe"}, "method": "Poke"}]}],
        "children": [{"name": "Tank", "components": [{"type": "Probe"}]}]})");
    // A field given {"prefab": ...} instead of {"ref": ...} holds a template made from the file,
    // not an object that takes part in the scene.
    ASSERT_EQ(Load(R"({"objects": [{"name": "Spawner", "components": [{"type": "Probe",
        "spawnTemplate": {"prefab": "prefabs/Diver.json"}}]}, {"name": "Boat"}]})"),
              "");
    auto* spawner = At("Spawner")->GetComponent<Probe>();
    ASSERT_TRUE(spawner->spawnTemplate);
    EXPECT_TRUE(spawner->spawnTemplate->isTemplate());
    EXPECT_EQ(spawner->spawnTemplate->GetComponent<Probe>()->awakeCount, 0)
        << "templates never run";

    GameObject* a = Instantiate(*spawner->spawnTemplate, Vector3(1, 0, 0), Quat::identity);
    // This has to be set before b is made, since b is copied from a and should take the reference
    // along.
    a->GetComponent<Probe>()->spawnTemplate = At("Boat");  // a reference outside the prefab
    // The source here is a live object, not a template, so both kinds are covered. The name gains
    // one "(Clone)" for each copy made.
    GameObject* b = Instantiate(*a, Vector3(2, 0, 0), Quat::identity);
    EXPECT_EQ(a->name, "Diver(Clone)");
    EXPECT_EQ(b->name, "Diver(Clone)(Clone)");
    for (GameObject* copy : {a, b}) {
        auto* probe = copy->GetComponent<Probe>();
        // The tank is searched for below this copy, because a and b each have a child of that
        // name.
        GameObject* tank = &copy->transform().Find("Tank")->gameObject();
        EXPECT_EQ(probe->target, tank) << "each copy refers to its own child";
        EXPECT_EQ(probe->buddy, tank->GetComponent<Probe>());
        // When b was copied, a had already awoken once. A count of 1 in b thus also shows that
        // awakeCount, which Probe does not reflect, is not carried over.
        EXPECT_EQ(probe->awakeCount, 1);
        // a is invoked first. If b's listener still pointed at a's tank, the second round would
        // find no poke on b's own tank.
        probe->onPoke.Invoke();
        EXPECT_EQ(tank->GetComponent<Probe>()->pokes, 1);
    }
    EXPECT_EQ(b->GetComponent<Probe>()->spawnTemplate, At("Boat"))
        << "a reference outside the copied hierarchy is kept";
    EXPECT_EQ(b->transform().position().x, 2.f);
}

TEST_F(SceneLoaderTest, MessagesReachEveryHandlerAndReportBadArguments) {
    ASSERT_EQ(
        Load(
            R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Probe"}]}]})"),
        "");
    GameObject* a = At("A");
    // The result is the number of handlers that ran: one for each of the two Probes on the object.
    EXPECT_EQ(a->SendMessage("Poke"), 2);
    EXPECT_EQ(a->SendMessage("NobodyListens"), 0) << "no receiver is fine";
    for (Probe* p : a->GetComponents<Probe>()) {
        EXPECT_EQ(p->pokes, 1);
    }
    // These match Say(word, times): "ab" appended twice to an empty lastWord gives "abab".
    Value args[] = {Value("ab"), Value(2)};
    // CallOperation follows the same convention as Load: an empty string means the call went
    // through.
    EXPECT_EQ(CallOperation(*a->GetComponent<Probe>(), "Say", args), "");
    EXPECT_EQ(a->GetComponent<Probe>()->lastWord, "abab");
    // Both values are of the wrong kind for Say, a number for the word and a text for the count,
    // and the message must name argument 1.
    Value wrong[] = {Value(3), Value("x")};
    EXPECT_NE(CallOperation(*a->GetComponent<Probe>(), "Say", wrong).find("argument 1"),
              std::string::npos);
}

}  // namespace
}  // namespace tf::test
