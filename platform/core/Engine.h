#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Component.h"
#include "core/Coroutine.h"
#include "core/GameObject.h"
#include "core/Gui.h"
#include "core/Time.h"

namespace tf {

// A set of objects loaded together. The engine keeps the active scene, the
// persistent scene (objects kept by DontDestroyOnLoad) and a holder for
// templates, which never run.
class Scene {
public:
    enum class Kind { Regular, Persistent, Templates };

    std::string name;
    int buildIndex = -1;
    std::string path;
    Kind kind = Kind::Regular;

    bool IsValid() const { return kind == Kind::Regular; }
    // Top-level objects of this scene, in scene order.
    std::vector<GameObject*> GetRootGameObjects() const;
};

// An engine module that takes part in the frame (input, physics, animation,
// rendering, scene loading). Systems are created on first use and called in
// the order of Order(), then of creation.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    virtual void SampleInput() {}  // 1. before anything else in the frame
    virtual void FixedStep() {}    // 3. after each round of FixedUpdate
    virtual void Animate() {}      // 5. after Update, sequences and delayed calls
    virtual void Render() {}       // 7. after LateUpdate and the OnGUI pass
    virtual void FrameEnd() {}     // 9. after destructions (scene loads)
    virtual void SceneUnloaded(Scene&) {}
};

// The world: every game object, the per-phase call lists, the tag index, the
// destruction queue, timed sequences and delayed calls, and the frame.
// One engine is current at a time (the host's, or a test's).
//
// One frame:
//  1. input is sampled
//  2. pending Start calls
//  3. fixed steps (0.02 s of scaled time each): FixedUpdate, then the physics step
//  4. Update, then sequences whose wait is over, then due delayed calls
//  5. animation advance
//  6. LateUpdate
//  7. OnGUI pass, then rendering
//  8. sequences waiting for the end of the frame
//  9. destructions, then scene loads
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame of the given real duration in seconds.
    void Frame(float realDeltaTime);

    template <class S>
    S& System();
    template <class S>
    S* FindSystem() const;

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    // An object that stays out of the frame until Launch (scene loading,
    // Instantiate): fields can be set before anything wakes.
    GameObject* CreateStagedObject(std::string name, Transform* parent = nullptr,
                                   Scene* scene = nullptr);
    // Brings a staged hierarchy to life: Awake and OnEnable where active.
    void Launch(GameObject& root);
    GameObject* CreateTemplate(std::string name, Transform* parent = nullptr);
    void Destroy(Object* obj, float delay);
    void DestroyImmediate(Object* obj);
    void MarkPersistent(GameObject& obj);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    // Live objects of every scene (not templates).
    size_t ObjectCount() const;

    // Scenes.
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    Scene& TemplateScene() { return *templates_; }
    Scene& CreateScene(std::string name, int buildIndex, std::string path);
    void SetActiveScene(Scene& scene);
    // Destroys every object of the scene now (OnDisable, OnDestroy) and forgets it.
    void UnloadScene(Scene& scene);

    // Lookups.
    // The scene's components of one kind in scene order (see
    // FindObjectOfType); built on first use, then kept up to date.
    std::span<Component* const> ComponentsOfType(std::type_index kind,
                                                 detail::ComponentMatch match);
    GameObject* FindWithTag(std::string_view tag) const;
    std::span<GameObject* const> TaggedObjects(std::string_view tag) const;
    GameObject* Find(std::string_view nameOrPath) const;
    // An object by path from the roots of the active or persistent scene,
    // whether active or not ("Canvas/Panel/Button").
    GameObject* FindByPath(std::string_view path) const;

    CoroutineScheduler& Coroutines() { return coroutines_; }
    Gui& gui() { return gui_; }

    // Application quit: OnApplicationQuit on every component, then the host stops.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // Runs a component callback, logging (not propagating) what it throws.
    template <class F>
    void Guard(const Component& c, const char* what, F&& f);

    // Delayed calls (Behaviour::Invoke).
    void AddInvoke(Behaviour& owner, std::function<void()> fn, std::string name, float delay,
                   float period);
    void CancelInvokes(const Behaviour& owner, std::string_view name, bool all);
    bool HasInvoke(const Behaviour& owner, std::string_view name, bool any) const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    enum Phase { kStart, kUpdate, kLateUpdate, kFixedUpdate, kOnGUI, kPhases };
    struct Invocation {
        Behaviour* owner;
        std::shared_ptr<detail::Liveness> life;
        std::function<void()> fn;
        std::string name;
        double due;
        double period;
        uint64_t seq;
        bool cancelled;
    };
    struct PendingDestroy {
        Object* obj;
        std::shared_ptr<detail::Liveness> life;
        double due;
    };

    GameObject* NewObject(std::string name, Transform* parent, Scene* scene, bool staged);
    void Dispatch(Phase phase, void (Behaviour::*fn)());
    void RunPendingStarts();
    void RunFixedSteps();
    void RunDueInvokes();
    void ProcessDestroys();
    void Compact();

    // Activation and enabling.
    void RefreshActivation(GameObject& go);
    void ApplyActivation(GameObject& go, bool active);
    void WakeComponent(Behaviour& b);
    void SetBehaviourEnabled(Behaviour& b, bool enabled);
    void EnterEnabled(Behaviour& b);
    void LeaveEnabled(Behaviour& b);
    void AddToList(Phase phase, Behaviour& b);
    void RemoveFromList(Phase phase, Behaviour& b);
    void ComponentAttached(GameObject& go, Component& c);
    void Reparented(GameObject& go);

    // Tags.
    void IndexTag(GameObject& go);
    void UnindexTag(GameObject& go);
    void TagChanged(GameObject& go, const std::string& oldTag);

    // The per-kind component index.
    struct KindBucket {
        detail::ComponentMatch match;
        std::vector<Component*> items;  // in scene order
    };
    void IndexComponent(Component& c);
    void UnindexComponent(Component& c);

    // Destruction.
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) const;
    void EndBehaviour(Behaviour& b);

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templateObjects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* templates_ = nullptr;

    std::vector<Behaviour*> lists_[kPhases];
    bool listsDirty_ = false;
    bool objectsDirty_ = false;

    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> tags_;

    std::unordered_map<std::type_index, KindBucket> kinds_;

    std::vector<PendingDestroy> destroyQueue_;
    std::vector<Invocation> invokes_;
    uint64_t invokeSeq_ = 0;
    CoroutineScheduler coroutines_;
    Gui gui_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    bool systemsUnsorted_ = false;
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

    Engine* previous_ = nullptr;
};

template <class S>
S& Engine::System() {
    if (S* s = FindSystem<S>()) {
        return *s;
    }
    auto owned = std::make_unique<S>();
    S* raw = owned.get();
    AddSystem(std::type_index(typeid(S)), std::move(owned));
    return *raw;
}

template <class S>
S* Engine::FindSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
}

void LogCallbackFailure(const Component& c, const char* what, const char* message);

template <class F>
void Engine::Guard(const Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogCallbackFailure(c, what, e.what());
    }
}

// Application-wide services the game asks the engine for.
class Application {
public:
    static void Quit();
    // Opens an http(s) page with the desktop's opener; anything else is refused.
    static bool OpenURL(std::string_view url);
    // Replaces the opener (headless runs and tests record instead of opening).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static inline std::string lastOpenedURL;
    static inline bool isPlaying = true;
    static inline int targetFrameRate = -1;
    static inline std::string identifier = "com.tidefang.game";
    static inline std::string version = "0.1";
};

}  // namespace tf
