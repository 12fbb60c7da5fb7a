/*
 * Checks the order and timing of life-cycle calls by having components write each call into a
 * journal that the test then compares. A global pointer leads the components to the running
 * fixture's journal. Tests make objects live or staged, change their state, run frames and look at
 * what was added. Destruction and tag lookup are checked too, mostly through references and
 * searches after a frame has ended.
 */
#include <gtest/gtest.h>

#include "core/Core.h"

using namespace tf;

namespace {

// Records every life-cycle call it gets, in order, into a shared journal.
std::vector<std::string>* gJournal = nullptr;

class Recorder : public Behaviour {
public:
    TF_COMPONENT(Recorder, Behaviour)
    std::string label = "r";
    int updates = 0;
    // Does nothing without a journal, so calls that arrive after a test has let go of it are
    // harmless.
    void Note(const char* what) {
        if (gJournal) {
            gJournal->push_back(label + ":" + what);
        }
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
void Recorder::Reflect(TypeBuilder<Recorder>& t) {
    TF_FIELD(t, label);
}
TF_REGISTER(Recorder)

class LifecycleTest : public ::testing::Test {
protected:
    // TearDown clears the pointer before the fixture's members are destroyed, so components that
    // die with the engine no longer write to the journal.
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    // The label is set after the component is added, so calls made during the adding carry the
    // default "r". Tests that compare the first calls by label use staged objects, which stay
    // asleep until Launch.
    Recorder* Make(const char* name, const char* label, Transform* parent = nullptr,
                   bool staged = false) {
        GameObject* go =
            staged ? engine.CreateStagedObject(name, parent) : GameObject::Create(name, parent);
        auto* r = go->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // A missing entry gives SIZE_MAX, which sorts after any real position, so an EXPECT_LT fails
    // when its left entry was never written.
    size_t IndexOf(const std::string& entry) const {
        auto it = std::find(journal.begin(), journal.end(), entry);
        return it == journal.end() ? SIZE_MAX : static_cast<size_t>(it - journal.begin());
    }
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(LifecycleTest, LoadedObjectsAllWakeBeforeAnyStartAndStartBeforeUpdate) {
    Recorder* a = Make("A", "a", nullptr, true);
    Recorder* b = Make("B", "b", nullptr, true);
    engine.Launch(a->gameObject());
    engine.Launch(b->gameObject());
    // Launch runs Awake and OnEnable at once, object by object; Start and Update wait for the next
    // frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable",
                                                 "a:Start", "b:Start", "a:Update", "b:Update"}));
}

// Two switches are off here. The object's state holds back Awake, while the component's own state
// holds back OnEnable, Start and Update, so turning the object on yields Awake alone.
TEST_F(LifecycleTest, StartWaitsWhileDisabled) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = "a";
    r->SetEnabled(false);
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(journal.empty()) << "an inactive object's Awake waits for its first activation";
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake"}));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(IndexOf("a:Start"), SIZE_MAX) << "no Start while disabled";
    r->SetEnabled(true);
    engine.Frame(1 / 60.f);
    EXPECT_LT(IndexOf("a:Start"), IndexOf("a:Update"));
    // Start does not use up a frame: the first Update follows in the same one.
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesEnabledChildrenOnly) {
    Recorder* parent = Make("P", "p");
    Recorder* child = Make("C", "c", &parent->transform());
    Recorder* off = Make("D", "d", &parent->transform());
    off->SetEnabled(false);
    engine.Frame(1 / 60.f);
    // Drops the start-up calls, so that the next comparison sees just what the deactivation
    // causes.
    journal.clear();
    parent->gameObject().SetActive(false);
    // The parent comes before its child, and "d" is absent because it was already disabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    // The child's own flag stays as it was; it is inactive only through its parent.
    EXPECT_TRUE(child->gameObject().activeSelf());
    journal.clear();
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(journal.empty()) << "no Update below an inactive parent";
}

// Destroys its victim during Update and notes at once whether the reference still holds. Later
// frames find the reference empty and leave the note unchanged.
class Destroyer : public Behaviour {
public:
    TF_COMPONENT(Destroyer, Behaviour)
    Ref<GameObject> victim;
    void Update() override {
        if (victim) {
            Destroy(victim);
            stillThere = static_cast<bool>(victim);
        }
    }
    bool stillThere = false;
};
void Destroyer::Reflect(TypeBuilder<Destroyer>& t) {
    TF_FIELD(t, victim);
}
TF_REGISTER(Destroyer)

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    Recorder* victim = Make("V", "v");
    Recorder* child = Make("VC", "vc", &victim->transform());
    auto* d = GameObject::Create("D")->AddComponent<Destroyer>();
    d->victim = &victim->gameObject();
    // The plain pointers must not be used once the frame has run, so these references, taken while
    // the objects live, tell what became of them.
    Ref<Recorder> victimRef(victim);
    Ref<Recorder> childRef(child);
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(d->stillThere);
    EXPECT_EQ(victimRef, nullptr);
    EXPECT_EQ(childRef, nullptr) << "refs to children read null too";
    EXPECT_LT(IndexOf("v:OnDisable"), IndexOf("v:OnDestroy"));
    EXPECT_NE(IndexOf("vc:OnDestroy"), SIZE_MAX);
    EXPECT_EQ(GameObject::Find("V"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Recorder* victim = Make("V", "v");
    Ref<GameObject> ref(&victim->gameObject());
    Destroy(ref, 0.5f);
    // At 60 frames a second 0.5 s is 30 frames, so the object must outlast 29 and be gone after
    // the next.
    for (int i = 0; i < 29; ++i) {
        engine.Frame(1 / 60.f);
    }
    EXPECT_TRUE(ref);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TagsAreIndexedOverActiveObjectsInCreationOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    // Tagged in another order than created, so a list kept in tagging order would fail the checks
    // below.
    b->SetTag("Enemy");
    a->SetTag("Enemy");
    c->SetTag("Enemy");
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
    auto all = GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], c);
    c->SetTag("Player");
    // Only b is left: a is inactive, and c moved to the other tag when its tag was changed.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("Player"), c);
    Destroy(b);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

}  // namespace
