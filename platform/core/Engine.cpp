/*
 * Runs the frame loop of the current engine and keeps its scenes, game objects, components and the
 * indexes that find them. Frame advances the clocks, then takes systems, starts, fixed steps,
 * updates, coroutines, invokes, GUI, rendering and queued destroys in a fixed order. Behaviours
 * enter the phase lists when attached to a non-template object, and their flags decide at call
 * time whether they run. Removing a behaviour leaves a null slot and a destroyed object stays
 * allocated until Compact sweeps at the end of the frame, so index loops survive callbacks that
 * change the lists. Activation flows from parent to child through RefreshActivation and
 * ApplyActivation.
 */
#include "core/Engine.h"

#include <algorithm>

#include "core/EngineStatics.h"
#include "core/Log.h"

namespace tf {
namespace {
// Set by the newest engine's constructor. The destructor puts previous_ back, so engines can nest
// as long as they end in reverse order.
Engine* gCurrent = nullptr;
// Bounds the catch-up after a slow frame: with a step of 0.02 s, 50 steps cover one second of game
// time, and RunFixedSteps drops the backlog beyond that.
constexpr int kMaxFixedStepsPerFrame = 50;
constexpr size_t kPrefetchAhead = 4;
}  // namespace

namespace detail {
// The list can still hold destroyed objects until the next Compact, so callers have to test
// IsAlive. Throws std::logic_error when no engine is running.
const std::vector<std::unique_ptr<GameObject>>& SceneObjects() {
    return Engine::Current().Objects();
}
std::span<Component* const> ComponentsOfType(std::type_index kind, ComponentMatch match) {
    return Engine::Current().ComponentsOfType(kind, match);
}
}  // namespace detail

void LogCallbackFailure(const Component& c, const char* what, const char* message) {
    Log::Error("engine: " + std::string(what) + " of " + std::string(c.TypeNameOf()) + " on \"" +
               c.gameObject().name + "\" failed: " + message);
}

// Walks all objects of the engine, so the cost follows the total count and not the size of this
// scene. Inactive roots are included, destroyed ones awaiting Compact are not.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : Engine::Current().Objects()) {
        if (go->scene() == this && !go->transform().parent() && go->IsAlive()) {
            out.push_back(go.get());
        }
    }
    return out;
}

Engine::Engine() {
    // The engine becomes current first, so Engine::Current already answers with this one while the
    // clocks and statics are reset.
    previous_ = gCurrent;
    gCurrent = this;
    Time::Reset();
    EngineStatics::ResetAll();
    auto make = [this](std::string name, Scene::Kind kind) {
        auto s = std::make_unique<Scene>();
        s->name = std::move(name);
        s->kind = kind;
        Scene* raw = s.get();
        scenes_.push_back(std::move(s));
        return raw;
    };
    // Scenes are held by unique_ptr, so these raw pointers survive growth of scenes_. Compact
    // spares whichever scenes the three members point to, even when they are empty.
    active_ = make("Untitled", Scene::Kind::Regular);
    persistent_ = make("DontDestroyOnLoad", Scene::Kind::Persistent);
    templates_ = make("Templates", Scene::Kind::Templates);
}

Engine::~Engine() {
    // Components may still look each other up while they go, so every object
    // gets its OnDisable/OnDestroy before any memory is freed.
    std::vector<GameObject*> roots;
    // Roots are gathered before any callback runs, because a callback may create objects and grow
    // objects_. The pointers stay valid since nothing is erased from objects_ until the clear
    // below, and a root already destroyed by an earlier callback is skipped by its destroying_
    // flag.
    for (const auto& go : objects_) {
        if (!go->transform().parent() && go->IsAlive()) {
            roots.push_back(go.get());
        }
    }
    for (GameObject* root : roots) {
        DestroyObjectNow(*root);
    }
    coroutines_.Clear();
    invokes_.clear();
    kinds_.clear();
    objects_.clear();
    // Templates are never activated, so they have had no Awake and get no OnDisable or OnDestroy.
    // They are only marked dead, which tells holders of their life tokens that they are gone.
    for (auto& t : templateObjects_) {
        t->MarkDestroyed();
        for (auto& c : t->components_) {
            c->MarkDestroyed();
        }
    }
    templateObjects_.clear();
    // Systems go after the objects, so they still exist while components run their last callbacks
    // and destructors.
    systems_.clear();
    if (gCurrent == this) {
        gCurrent = previous_;
    }
}

Engine& Engine::Current() {
    if (!gCurrent) {
        throw std::logic_error("no engine is running");
    }
    return *gCurrent;
}

Engine* Engine::TryCurrent() {
    return gCurrent;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    // Appended: a system may be created while the frame walks the list; the
    // list is put in order at the start of the next frame.
    systemsByType_[type] = system.get();
    systems_.push_back(std::move(system));
    systemsUnsorted_ = true;
}

// ---------------------------------------------------------------------------
// The frame

void Engine::Frame(float realDeltaTime) {
    // Negative frame times become 0 and long ones are cut to kMaxDeltaTime, so a stall cannot make
    // game time leap. A negative time scale counts as 0: a 0.016 s frame gives a deltaTime of
    // 0.008 at scale 0.5 and of 0 at scale -1.
    float real = std::clamp(realDeltaTime, 0.f, Time::kMaxDeltaTime);
    Time::unscaledDeltaTime = real;
    Time::deltaTime = real * std::max(0.f, Time::timeScale);
    // Totals are summed in double and then narrowed to float. Summing in float would lose small
    // frame times once the total grows large.
    Time::timeAsDouble += Time::deltaTime;
    Time::unscaledTimeAsDouble += real;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::realtimeSinceStartup = Time::unscaledTime;
    ++Time::frameCount;

    if (systemsUnsorted_) {
        std::stable_sort(systems_.begin(), systems_.end(),
                         [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
        systemsUnsorted_ = false;
    }
    // Systems are walked by index with the size read again on each turn, because a call may add a
    // system and reallocate the vector. A system added this way is still reached in the same pass.
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->SampleInput();
    }
    // Starts come before the fixed steps and updates, so a behaviour's Start has run before its
    // first FixedUpdate or Update. One enabled during Update has started_ still false and waits
    // for the next frame.
    RunPendingStarts();
    RunFixedSteps();

    Dispatch(kUpdate, &Behaviour::Update);
    coroutines_.ResumeAfterUpdate();
    RunDueInvokes();

    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->Animate();
    }
    Dispatch(kLateUpdate, &Behaviour::LateUpdate);

    // OnGUI needs the gui_ argument, so it has its own loop with the same rules as Dispatch: a
    // fixed count, null slots skipped, and disabled or unstarted behaviours passed over. gui_ is
    // emptied first and filled anew for Render.
    gui_.Clear();
    {
        auto& list = lists_[kOnGUI];
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = list[i];
            if (b && b->activeAndEnabled_ && b->started_) {
                Guard(*b, "OnGUI", [&] { b->OnGUI(gui_); });
            }
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->Render();
    }

    coroutines_.ResumeEndOfFrame();

    // Queued destroys wait until rendering and the end-of-frame coroutines are over, so an object
    // destroyed in Update is still drawn this frame. Compact comes last because it frees those
    // objects and moves list slots, which no loop may be walking by then.
    ProcessDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->FrameEnd();
    }
    Compact();
}

// Calls one callback on each running behaviour of a phase list. The count is taken once, so
// behaviours appended during the walk wait for the next dispatch, while one removed by an earlier
// call leaves a null slot that is skipped. A std::exception is logged and the walk goes on with
// the next behaviour.
void Engine::Dispatch(Phase phase, void (Behaviour::*fn)()) {
    auto& list = lists_[phase];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Components lie all over the heap: fetch the ones a few calls ahead
        // while this one runs.
        if (i + kPrefetchAhead < n && list[i + kPrefetchAhead]) {
            __builtin_prefetch(list[i + kPrefetchAhead]);
        }
        Behaviour* b = list[i];
        if (b && b->activeAndEnabled_ && b->started_) {
            try {
                (b->*fn)();
            } catch (const std::exception& e) {
                LogCallbackFailure(*b,
                                   phase == kUpdate       ? "Update"
                                   : phase == kLateUpdate ? "LateUpdate"
                                                          : "FixedUpdate",
                                   e.what());
            }
        }
    }
}

void Engine::RunPendingStarts() {
    auto& list = lists_[kStart];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // A behaviour disabled before its Start keeps its place in the list and is passed over
        // each frame until it is enabled again.
        if (!b || !b->activeAndEnabled_ || b->started_) {
            continue;
        }
        // The flag and the list entry are settled before the call, so Start runs once even if it
        // throws or toggles the component. Behaviours enabled from within Start are appended past
        // n and start in the next frame.
        b->started_ = true;
        RemoveFromList(kStart, *b);
        Guard(*b, "Start", [b] { b->Start(); });
    }
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    int steps = 0;
    // A small tolerance keeps 0.02 s of accumulated float time from being one step short.
    while (fixedAccumulator_ + 1e-7 >= step && step > 0) {
        // Reached only when the limit is used up and at least one more step is due. Dropping the
        // backlog keeps slow steps from making each following frame slower still.
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= step;
        // Code called from a fixed step reads the step length through Time::deltaTime. The frame's
        // own value is put back after the loop, before Update sees it.
        Time::deltaTime = Time::fixedDeltaTime;
        Dispatch(kFixedUpdate, &Behaviour::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->FixedStep();
        }
        ++steps;
    }
    Time::deltaTime = frameDelta;
}

// Closes the gaps that removals left. It must run outside the phase loops, as it changes the slot
// numbers and frees destroyed objects.
void Engine::Compact() {
    if (listsDirty_) {
        for (int p = 0; p < kPhases; ++p) {
            auto& list = lists_[p];
            size_t w = 0;
            for (size_t r = 0; r < list.size(); ++r) {
                if (list[r]) {
                    // Each survivor's slot follows it to its new place, or RemoveFromList would
                    // later null another behaviour's entry. For A, null, B the entry B moves from
                    // 2 to 1 and the list shrinks to two.
                    list[r]->slots_[p] = static_cast<int32_t>(w);
                    list[w++] = list[r];
                }
            }
            list.resize(w);
        }
        listsDirty_ = false;
    }
    if (objectsDirty_) {
        std::erase_if(objects_,
                      [](const std::unique_ptr<GameObject>& go) { return !go->IsAlive(); });
        // Scenes are swept after the objects, so one whose last object was just erased goes in the
        // same pass. A scene that is empty at this point and is not active, persistent or the
        // template scene is freed, and references to it end here.
        std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
            if (s.get() == active_ || s.get() == persistent_ || s.get() == templates_) {
                return false;
            }
            return std::none_of(
                objects_.begin(), objects_.end(),
                [&](const std::unique_ptr<GameObject>& go) { return go->scene() == s.get(); });
        });
        objectsDirty_ = false;
    }
}

// ---------------------------------------------------------------------------
// Lists

void Engine::AddToList(Phase phase, Behaviour& b) {
    // A slot of -1 means not listed. This test makes repeated adds harmless, so a behaviour is
    // never called twice in one phase; the stored index lets RemoveFromList work without a search.
    if (b.slots_[phase] >= 0) {
        return;
    }
    b.slots_[phase] = static_cast<int32_t>(lists_[phase].size());
    lists_[phase].push_back(&b);
}

void Engine::RemoveFromList(Phase phase, Behaviour& b) {
    int32_t slot = b.slots_[phase];
    if (slot < 0) {
        return;
    }
    // The slot is nulled, not erased, since Dispatch or RunPendingStarts may be walking this list
    // and erasing would shift the entries ahead of it.
    lists_[phase][static_cast<size_t>(slot)] = nullptr;
    b.slots_[phase] = -1;
    listsDirty_ = true;
}

// ---------------------------------------------------------------------------
// Objects

GameObject* Engine::NewObject(std::string name, Transform* parent, Scene* scene, bool staged) {
    // The parent's scene wins over the scene argument, so a new child shares its parent's scene.
    // With neither given, the object goes to the active scene.
    Scene* home = parent ? parent->gameObject().scene() : (scene ? scene : active_);
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), home));
    GameObject* go = owned.get();
    auto transform = std::unique_ptr<Transform>(new Transform());
    go->transform_ = transform.get();
    // The back pointers must be set before IndexComponent below, whose ordering reads the instance
    // id of the component's game object.
    transform->gameObject_ = go;
    transform->transform_ = transform.get();
    transform->typeInfo_ = &TypeOf<Transform>();
    go->components_.push_back(std::move(transform));
    go->staged_ = staged;
    // Templates live in their own list, which keeps them out of Find, the kind index and scene
    // queries that walk objects_.
    if (home == templates_) {
        templateObjects_.push_back(std::move(owned));
    } else {
        objects_.push_back(std::move(owned));
        IndexComponent(*go->transform_);
    }
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    // Comes after linking to the parent, whose active state decides the result. Staged objects and
    // templates stay inactive here.
    RefreshActivation(*go);
    return go;
}

size_t Engine::ObjectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(),
                      [](const std::unique_ptr<GameObject>& go) { return go->IsAlive(); }));
}

GameObject* Engine::CreateObject(std::string name, Transform* parent, Scene* scene) {
    return NewObject(std::move(name), parent, scene, false);
}

GameObject* Engine::CreateStagedObject(std::string name, Transform* parent, Scene* scene) {
    return NewObject(std::move(name), parent, scene, true);
}

GameObject* Engine::CreateTemplate(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, templates_, false);
}

// Wakes a tree built from staged objects. All staged flags are cleared before the single refresh
// at the root, so the first Awake already finds the whole hierarchy in place. Refreshing object by
// object would run Awake while children were still staged.
void Engine::Launch(GameObject& root) {
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    for (GameObject* go : all) {
        go->staged_ = false;
    }
    RefreshActivation(root);
}

void Engine::ComponentAttached(GameObject& go, Component& c) {
    if (!go.isTemplate()) {
        IndexComponent(c);
    }
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b || go.isTemplate()) {
        return;
    }
    // Phase lists are joined whatever the enabled state, and Dispatch filters by flag. Enabling
    // and disabling therefore leaves these lists untouched.
    if (Has(b->callbacks_, CallbackMask::Update)) {
        AddToList(kUpdate, *b);
    }
    if (Has(b->callbacks_, CallbackMask::LateUpdate)) {
        AddToList(kLateUpdate, *b);
    }
    if (Has(b->callbacks_, CallbackMask::FixedUpdate)) {
        AddToList(kFixedUpdate, *b);
    }
    if (Has(b->callbacks_, CallbackMask::OnGUI)) {
        AddToList(kOnGUI, *b);
    }
    if (go.activeInHierarchy_) {
        WakeComponent(*b);
        // Read after Awake, which may have disabled the component; in that case OnEnable and Start
        // wait until it is enabled. On an inactive object even Awake waits for ApplyActivation.
        if (b->enabled_) {
            EnterEnabled(*b);
        }
    }
}

// Moves the whole tree that contains obj, from its root down, so parent and child never end up in
// different scenes. Template trees are left where they are.
void Engine::MarkPersistent(GameObject& obj) {
    Transform& root = obj.transform().root();
    std::vector<GameObject*> all;
    CollectSubtree(root.gameObject(), all);
    for (GameObject* go : all) {
        if (go->isTemplate()) {
            return;
        }
        go->scene_ = persistent_;
    }
}

// ---------------------------------------------------------------------------
// Activation

void Engine::RefreshActivation(GameObject& go) {
    Transform* parent = go.transform_->parent_;
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    bool active =
        go.activeSelf_ && parentActive && !go.staged_ && !go.destroying_ && !go.isTemplate();
    if (active != go.activeInHierarchy_) {
        ApplyActivation(go, active);
    }
}

void Engine::ApplyActivation(GameObject& go, bool active) {
    go.activeInHierarchy_ = active;
    if (active) {
        // Indexed before the callbacks, so Awake and OnEnable can already find this object by its
        // tag. On the way out it is unindexed after OnDisable for the same reason.
        IndexTag(go);
        // Index loop: Awake may add components to this object.
        for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(go.components_[i].get())) {
                WakeComponent(*b);
                // All three tests follow Awake, which may disable the component, deactivate the
                // object or have the component enabled already. Without the last test OnEnable
                // could run twice.
                if (b->enabled_ && go.activeInHierarchy_ && !b->activeAndEnabled_) {
                    EnterEnabled(*b);
                }
            }
        }
    } else {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(go.components_[i].get())) {
                if (b->activeAndEnabled_) {
                    LeaveEnabled(*b);
                }
                // Runs for disabled components as well, since disabling alone leaves sequences
                // running. It follows OnDisable, so a sequence started there ends too.
                coroutines_.StopAll(*b);
            }
        }
        UnindexTag(go);
    }
    // A copy: callbacks may reparent children while we walk them.
    std::vector<Transform*> children = go.transform_->children_;
    for (Transform* child : children) {
        // Skips a child that a callback has moved elsewhere; its new parent now decides its state.
        if (child->parent_ == go.transform_) {
            RefreshActivation(child->gameObject());
        }
    }
}

void Engine::WakeComponent(Behaviour& b) {
    if (b.awoken_) {
        return;
    }
    // Set before the call, so an Awake that activates or enables its own object does not run
    // again.
    b.awoken_ = true;
    Guard(b, "Awake", [&b] { b.Awake(); });
}

void Engine::EnterEnabled(Behaviour& b) {
    // The flag is set before OnEnable, so a disable from inside that callback sees a running
    // component and reaches LeaveEnabled. started_ survives later disabling, so Start is not
    // repeated.
    b.activeAndEnabled_ = true;
    if (!b.started_) {
        // With no callbacks flagged there is no Start to wait for, so the component skips the
        // start list.
        if (b.callbacks_ == CallbackMask::None) {
            b.started_ = true;
        } else {
            AddToList(kStart, b);
        }
    }
    Guard(b, "OnEnable", [&b] { b.OnEnable(); });
}

void Engine::LeaveEnabled(Behaviour& b) {
    b.activeAndEnabled_ = false;
    Guard(b, "OnDisable", [&b] { b.OnDisable(); });
}

void Engine::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) {
        return;
    }
    b.enabled_ = enabled;
    GameObject& go = b.gameObject();
    // On an inactive object only the wish is stored, and ApplyActivation acts on it later. A
    // component being destroyed gets no further OnEnable or OnDisable from here.
    if (!go.activeInHierarchy_ || b.destroying_) {
        return;
    }
    if (enabled && !b.activeAndEnabled_) {
        WakeComponent(b);
        EnterEnabled(b);
    } else if (!enabled && b.activeAndEnabled_) {
        LeaveEnabled(b);
    }
}

// Brings scene and activation in line once the parent link has changed. An object moved to the top
// level keeps its scene. Scenes are updated first, so callbacks fired by the refresh see the new
// one.
void Engine::Reparented(GameObject& go) {
    Transform* parent = go.transform_->parent_;
    if (parent) {
        Scene* scene = parent->gameObject().scene_;
        std::vector<GameObject*> all;
        CollectSubtree(go, all);
        for (GameObject* o : all) {
            o->scene_ = scene;
        }
    }
    RefreshActivation(go);
}

// ---------------------------------------------------------------------------
// Tags

void Engine::IndexTag(GameObject& go) {
    if (go.tagIndexed_ || go.isTemplate()) {
        return;
    }
    auto it = tags_.find(go.tag_);
    if (it == tags_.end()) {
        it = tags_.emplace(go.tag_, std::vector<GameObject*>{}).first;
    }
    auto& bucket = it->second;
    // Kept in creation order, so lookups follow the scene's order.
    auto pos =
        std::upper_bound(bucket.begin(), bucket.end(), go.GetInstanceID(),
                         [](uint64_t id, const GameObject* o) { return id < o->GetInstanceID(); });
    bucket.insert(pos, &go);
    go.tagIndexed_ = true;
}

void Engine::UnindexTag(GameObject& go) {
    if (!go.tagIndexed_) {
        return;
    }
    auto it = tags_.find(go.tag_);
    if (it != tags_.end()) {
        auto& bucket = it->second;
        auto pos = std::lower_bound(
            bucket.begin(), bucket.end(), go.GetInstanceID(),
            [](const GameObject* o, uint64_t id) { return o->GetInstanceID() < id; });
        if (pos != bucket.end() && *pos == &go) {
            bucket.erase(pos);
        }
    }
    go.tagIndexed_ = false;
}

void Engine::TagChanged(GameObject& go, const std::string& oldTag) {
    if (!go.tagIndexed_) {
        return;
    }
    // UnindexTag finds the bucket through go.tag_, which already holds the new tag. The old one is
    // put back for that lookup; otherwise the object would stay in its former bucket.
    std::string newTag = go.tag_;
    go.tag_ = oldTag;
    UnindexTag(go);
    go.tag_ = std::move(newTag);
    IndexTag(go);
}

// ---------------------------------------------------------------------------
// Components by kind

namespace {
// Scene order: objects in creation order, then components in the order
// they were added; both follow instance ids.
bool SceneOrderLess(const Component* a, const Component* b) {
    const uint64_t ga = a->gameObject().GetInstanceID(), gb = b->gameObject().GetInstanceID();
    return ga != gb ? ga < gb : a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

// Builds the bucket for a kind on its first request by scanning all live components; later
// requests reuse it, and IndexComponent and UnindexComponent keep it current. The span views the
// live bucket, so adding or destroying a matching component during a walk can invalidate it.
std::span<Component* const> Engine::ComponentsOfType(std::type_index kind,
                                                     detail::ComponentMatch match) {
    auto it = kinds_.find(kind);
    if (it == kinds_.end()) {
        KindBucket bucket{match, {}};
        for (const auto& go : objects_) {
            if (!go->IsAlive()) {
                continue;
            }
            for (const auto& c : go->components_) {
                if (c->IsAlive() && match(*c)) {
                    bucket.items.push_back(c.get());
                }
            }
        }
        // The binary searches in IndexComponent and UnindexComponent rely on exactly this order.
        std::stable_sort(bucket.items.begin(), bucket.items.end(), SceneOrderLess);
        it = kinds_.emplace(kind, std::move(bucket)).first;
    }
    return it->second.items;
}

void Engine::IndexComponent(Component& c) {
    for (auto& [kind, bucket] : kinds_) {
        if (bucket.match(c)) {
            auto& items = bucket.items;
            items.insert(std::upper_bound(items.begin(), items.end(), &c, SceneOrderLess), &c);
        }
    }
}

void Engine::UnindexComponent(Component& c) {
    // A dead component has already left the index. Callers must therefore unindex before
    // MarkDestroyed, or the buckets would keep pointers to freed memory.
    if (!c.IsAlive()) {
        return;
    }
    for (auto& [kind, bucket] : kinds_) {
        auto& items = bucket.items;
        auto pos = std::lower_bound(items.begin(), items.end(), &c, SceneOrderLess);
        if (pos != items.end() && *pos == &c) {
            items.erase(pos);
        }
    }
}

// Gives the oldest active object with the tag, since buckets are sorted by instance id.
GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end() || it->second.empty()) {
        return nullptr;
    }
    return it->second.front();
}

std::span<GameObject* const> Engine::TaggedObjects(std::string_view tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end()) {
        return {};
    }
    return it->second;
}

namespace {
GameObject* FindChildByPath(GameObject& from, std::string_view rest) {
    if (rest.empty()) {
        return &from;
    }
    Transform* t = from.transform().Find(rest);
    return t ? &t->gameObject() : nullptr;
}

// Cuts at the first slash: "UI/Panel/Title" gives "UI" and "Panel/Title", and a name without a
// slash gives an empty rest, for which FindChildByPath returns the root itself.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        return {path, {}};
    }
    return {path.substr(0, slash), path.substr(slash + 1)};
}
}  // namespace

// A text with a slash is a path from a root, with or without a leading slash; anything else is
// compared with the names of active objects at any depth. The path search covers the active and
// persistent scenes, the name search all objects in objects_.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* go = FindByPath(nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    for (const auto& go : objects_) {
        if (go->activeInHierarchy_ && go->name == nameOrPath && go->IsAlive()) {
            return go.get();
        }
    }
    return nullptr;
}

GameObject* Engine::FindByPath(std::string_view path) const {
    auto [first, rest] = SplitFirst(path);
    for (Scene* scene : {active_, persistent_}) {
        for (const auto& go : objects_) {
            if (go->scene_ == scene && !go->transform_->parent_ && go->name == first &&
                go->IsAlive()) {
                // When the rest of the path is not below this root, the search goes on, as several
                // roots may share a name.
                if (GameObject* found = FindChildByPath(*go, rest)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Scenes

Scene& Engine::CreateScene(std::string name, int buildIndex, std::string path) {
    auto s = std::make_unique<Scene>();
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    s->path = std::move(path);
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    return *raw;
}

void Engine::SetActiveScene(Scene& scene) {
    active_ = &scene;
}

// Destroys the scene's live objects at once, callbacks included, then tells the systems. The Scene
// itself lasts until Compact, so SceneUnloaded can still read it.
void Engine::UnloadScene(Scene& scene) {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (go->scene_ == &scene && !go->transform_->parent_ && go->IsAlive()) {
            roots.push_back(go.get());
        }
    }
    // The closing scene leaves the tag index in one pass per tag; erasing
    // object by object would cost the square of the scene's size.
    for (auto& [tag, bucket] : tags_) {
        std::erase_if(bucket, [&](GameObject* o) {
            if (o->scene_ != &scene) {
                return false;
            }
            // With the flag cleared, the UnindexTag call in DestroyObjectNow returns at once for
            // these objects.
            o->tagIndexed_ = false;
            return true;
        });
    }
    for (GameObject* root : roots) {
        if (root->IsAlive()) {
            DestroyObjectNow(*root);
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->SceneUnloaded(scene);
    }
    objectsDirty_ = true;
}

// ---------------------------------------------------------------------------
// Destruction

void Engine::Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) {
        return;
    }
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("engine: a Transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    // Due times use game time, so a paused game holds delayed destroys back. A delay of 0 is due
    // at the end of this frame. The life token is kept beside the pointer because the object may
    // be freed by other means before its turn.
    destroyQueue_.push_back({obj, obj->Life(), Time::timeAsDouble + std::max(0.f, delay)});
}

void Engine::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(*c);
    }
}

void Engine::ProcessDestroys() {
    if (destroyQueue_.empty()) {
        return;
    }
    const double now = Time::timeAsDouble + 1e-9;
    // OnDestroy handlers may queue more; those wait for the next frame.
    std::vector<PendingDestroy> due;
    std::erase_if(destroyQueue_, [&](const PendingDestroy& p) {
        // Drops entries whose object has already gone, such as the second of two Destroy calls on
        // it. The test reads the token and never touches the object.
        if (!p.life->alive) {
            return true;
        }
        if (p.due <= now) {
            due.push_back(p);
            return true;
        }
        return false;
    });
    for (const PendingDestroy& p : due) {
        // Checked again because destroying an earlier entry may have taken this one with it, as
        // when a parent and its child are both due.
        if (p.life->alive) {
            DestroyImmediate(p.obj);
        }
    }
}

// Parents come before their children in out, an order DestroyObjectNow depends on for its
// OnDisable pass.
void Engine::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) const {
    out.push_back(&go);
    for (Transform* child : go.transform_->children_) {
        CollectSubtree(child->gameObject(), out);
    }
}

void Engine::EndBehaviour(Behaviour& b) {
    coroutines_.StopAll(b);
    for (int p = 0; p < kPhases; ++p) {
        RemoveFromList(static_cast<Phase>(p), b);
    }
}

// Works in separate passes over the subtree: OnDisable for all, then OnDestroy for all, then the
// marking as dead. Callbacks can thus still reach any object of the tree. The memory stays until
// Compact or the engine's destructor.
void Engine::DestroyObjectNow(GameObject& go) {
    if (go.destroying_) {
        return;
    }
    std::vector<GameObject*> all;
    CollectSubtree(go, all);
    for (GameObject* o : all) {
        // The whole tree is flagged before any callback, so a nested destroy of one of its objects
        // returns at once and RefreshActivation cannot wake any of them again.
        o->destroying_ = true;
    }
    // Leaving: OnDisable for what was running, parents first.
    for (GameObject* o : all) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
                b->destroying_ = true;
                if (b->activeAndEnabled_) {
                    LeaveEnabled(*b);
                }
            }
        }
    }
    for (GameObject* o : all) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
                // A component on an object that was never active has had no Awake, so it gets no
                // OnDestroy either.
                if (b->awoken_) {
                    Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
                }
                // Follows OnDestroy, so sequences started in that callback are stopped as well.
                EndBehaviour(*b);
            }
        }
    }
    for (GameObject* o : all) {
        UnindexTag(*o);
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            UnindexComponent(*c);
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    if (Transform* parent = go.transform_->parent_) {
        // Only the top link is cut: the surviving parent must not keep a pointer to an object
        // about to be freed, while links inside the tree go with it.
        std::erase(parent->children_, go.transform_);
        go.transform_->parent_ = nullptr;
    }
    objectsDirty_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) {
        if (b->destroying_) {
            return;
        }
        // Flagged before the callbacks, so an OnDisable or OnDestroy that destroys its own
        // component does not enter twice.
        b->destroying_ = true;
        if (b->activeAndEnabled_) {
            LeaveEnabled(*b);
        }
        if (b->awoken_) {
            Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
        }
        EndBehaviour(*b);
    }
    UnindexComponent(c);
    c.MarkDestroyed();
    auto& list = c.gameObject().components_;
    // This frees the component, so c and b must not be used afterwards. Unlike game objects,
    // single components do not wait for Compact.
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// ---------------------------------------------------------------------------
// Delayed calls

void Engine::AddInvoke(Behaviour& owner, std::function<void()> fn, std::string name, float delay,
                       float period) {
    // A negative delay counts as 0, and a period of 0 or less means a single call. The sequence
    // number keeps calls with equal due times in the order they were added.
    invokes_.push_back({&owner, owner.Life(), std::move(fn), std::move(name),
                        Time::timeAsDouble + std::max(0.f, delay), period, invokeSeq_++, false});
}

void Engine::CancelInvokes(const Behaviour& owner, std::string_view name, bool all) {
    for (Invocation& inv : invokes_) {
        if (inv.owner == &owner && (all || inv.name == name)) {
            // Flagged, not erased, because this may be called from inside RunDueInvokes, which
            // holds indices into invokes_.
            inv.cancelled = true;
        }
    }
}

bool Engine::HasInvoke(const Behaviour& owner, std::string_view name, bool any) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
        // Cancelled entries remain listed until the end of RunDueInvokes and must be filtered
        // here. A single call is flagged before it runs, so from inside its own function it no
        // longer counts as pending.
        return !inv.cancelled && inv.life->alive && inv.owner == &owner &&
               (any || inv.name == name);
    });
}

void Engine::RunDueInvokes() {
    if (invokes_.empty()) {
        return;
    }
    const double now = Time::timeAsDouble + 1e-6;
    // Calls may add invocations (appended) or cancel them (flagged); nothing
    // is removed until the end, so indices stay valid.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        const Invocation& inv = invokes_[i];
        if (!inv.cancelled && inv.life->alive && inv.due <= now) {
            due.push_back(i);
        }
    }
    // Sorted by due time, then by order of adding: due 1.5 with number 9 runs before due 2.0 with
    // number 7.
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        const Invocation &ia = invokes_[a], &ib = invokes_[b];
        return ia.due != ib.due ? ia.due < ib.due : ia.seq < ib.seq;
    });
    for (size_t i : due) {
        Invocation& inv = invokes_[i];
        // An earlier call in this loop may have cancelled this one or destroyed its owner.
        if (inv.cancelled || !inv.life->alive) {
            continue;
        }
        Behaviour* owner = inv.owner;
        // The function is copied because the call may add an invocation and reallocate invokes_,
        // which would destroy it while it runs. inv is not used after the call for the same
        // reason.
        std::function<void()> fn = inv.fn;
        if (inv.period > 0) {
            // Counted from the old due time, so late frames cause no drift. With due 1.0, period
            // 0.5 and a clock of 1.8, the call runs once now and the next is due at 1.5, so missed
            // calls are caught up one per frame.
            inv.due += inv.period;
        } else {
            inv.cancelled = true;
        }
        Guard(*owner, "Invoke", [&] { fn(); });
    }
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled || !i.life->alive; });
}

// ---------------------------------------------------------------------------

void Engine::Quit() {
    if (quitRequested_) {
        return;
    }
    // Set before the callbacks, so an OnApplicationQuit that calls Quit again returns at once.
    // Nothing is destroyed here; that is left to the engine's destructor.
    quitRequested_ = true;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        for (size_t k = 0; k < go->components_.size(); ++k) {
            if (auto* b = dynamic_cast<Behaviour*>(go->components_[k].get()); b && b->awoken_) {
                Guard(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
            }
        }
    }
}

}  // namespace tf
