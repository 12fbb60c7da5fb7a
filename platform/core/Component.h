#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Coroutine.h"
#include "core/Object.h"
#include "core/Reflection.h"
#include "core/Value.h"

namespace tf {

class GameObject;
class Transform;
class Gui;
// Physics event types, defined by the physics module.
class Collider;
class Collision;
class ControllerColliderHit;

// Something attached to a game object. Every component but Transform is a
// Behaviour.
class Component : public Object {
public:
    static constexpr std::string_view TypeName = "Component";
    static void Reflect(TypeBuilder<Component>&) {}

    GameObject& gameObject() const { return *gameObject_; }
    // Kept beside the object, so per-frame code reaches its transform in one step.
    Transform& transform() const { return *transform_; }
    std::string DisplayName() const override;
    const TypeInfo* GetTypeInfo() const { return typeInfo_; }
    // The reflected type name, or "component" for an unreflected test type.
    std::string_view TypeNameOf() const;

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

    void SendMessage(std::string_view name, const Value& arg = {}) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // gameObject_'s
    const TypeInfo* typeInfo_ = nullptr;
};

// A component that can be switched on and off and that the engine calls at
// the fixed points of its life (see Engine for the frame order).
class Behaviour : public Component {
public:
    static constexpr std::string_view TypeName = "Behaviour";
    using ReflectBase = Component;
    static void Reflect(TypeBuilder<Behaviour>& t);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Life-cycle calls; override those the component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI(Gui&) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnControllerColliderHit(ControllerColliderHit&) {}

    // Timed sequences owned by this component.
    CoroutineHandle StartCoroutine(Coroutine seq);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls on game time; they end with the object.
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float delay, float period);
    // By the name of a reflected operation without arguments.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

private:
    friend class Engine;
    friend class GameObject;
    std::function<void()> BindOp(std::string_view method);

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;
    bool destroying_ = false;
    CallbackMask callbacks_ = CallbackMask::None;
    // Positions in the engine's per-phase lists (Start, Update, LateUpdate,
    // FixedUpdate, OnGUI), -1 when absent.
    int32_t slots_[5] = {-1, -1, -1, -1, -1};
};

// How a component type is described to the registry: which per-frame calls
// it overrides (so the engine lists it only where needed) and how it is made.
namespace detail {
template <class T>
CallbackMask CallbacksOf() {
    CallbackMask m = CallbackMask::None;
    if constexpr (std::derived_from<T, Behaviour>) {
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) {
            m = m | CallbackMask::Start;
        }
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) {
            m = m | CallbackMask::Update;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) {
            m = m | CallbackMask::LateUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) {
            m = m | CallbackMask::FixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)(Gui&)>) {
            m = m | CallbackMask::OnGUI;
        }
    }
    return m;
}

template <class T>
void FillObjectInfo(TypeInfo& info) {
    info.isObject = true;
    info.isComponent = std::derived_from<T, Component>;
    if constexpr (requires { typename T::ReflectBase; }) {
        if constexpr (!std::is_same_v<typename T::ReflectBase, T> &&
                      Reflected<typename T::ReflectBase>) {
            info.base = &TypeOf<typename T::ReflectBase>();
        }
    }
    if constexpr (std::derived_from<T, Component> && std::is_default_constructible_v<T> &&
                  !std::is_abstract_v<T> && !std::is_same_v<T, Transform>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    info.callbacks = CallbacksOf<T>();
}
}  // namespace detail

}  // namespace tf
