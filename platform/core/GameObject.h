#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Component.h"
#include "core/Transform.h"

namespace tf {

class Scene;

// A named thing in a scene: a transform, a tag, a layer, an active flag and
// an ordered list of components. Created and owned by the engine; held by
// everyone else through Ref<GameObject>.
class GameObject final : public Object {
public:
    static constexpr std::string_view TypeName = "GameObject";
    static void Reflect(TypeBuilder<GameObject>& t);

    // A new empty object in the active scene (or under parent, in its scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string name;
    int layer = 0;

    std::string DisplayName() const override { return name; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // Templates (prefabs) never run and belong to no scene.
    bool isTemplate() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // By reflected type name (or a base type's name).
    Component* GetComponent(std::string_view typeName) const;
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the handler called name on every component that has one.
    // Returns how many received it.
    int SendMessage(std::string_view name, const Value& arg = {});
    // The same, on this object and every object below it.
    int BroadcastMessage(std::string_view name, const Value& arg = {});

    // Path of names from the scene root: "Canvas/Panel/Button".
    std::string Path() const;

    // Scene-wide lookups over active objects. Tag lookups are indexed.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);
    // The indexed bucket itself, valid until the next activation or tag change.
    static std::span<GameObject* const> TaggedObjects(std::string_view tag);

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, Scene* scene);
    void AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type, CallbackMask mask);

    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool staged_ = false;
    bool tagIndexed_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object or component at the end of the frame, or after delay
// seconds of game time. Refs to it (and to its children) read null from then on.
void Destroy(Object* obj, float delay = 0);
template <class T>
void Destroy(const Ref<T>& obj, float delay = 0) {
    Destroy(static_cast<Object*>(obj.Get()), delay);
}
// Destroys at once, outside the frame's order; for tools and tests.
void DestroyImmediate(Object* obj);
// Keeps the object (and what is below it) through scene loads.
void DontDestroyOnLoad(GameObject* obj);
inline void DontDestroyOnLoad(const Ref<GameObject>& obj) {
    DontDestroyOnLoad(obj.Get());
}

// Copies a template (a prefab, or any object) with every reflected field;
// references inside the copied hierarchy point at the copies, others keep
// their targets. The copy is named "<name>(Clone)".
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Transform* parent, bool keepWorld = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T& original, Vector3 position,
                                                        Quaternion rotation,
                                                        Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original.gameObject(), position, rotation, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

// The copy behind Instantiate, left staged (see Engine::CreateStagedObject)
// so that the caller can change it before Engine::Launch brings it to life;
// or, asTemplate, made of further template objects (prefabs inside prefabs).
GameObject* CloneStaged(const GameObject& original, Transform* parent, std::string name,
                        bool asTemplate = false);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::derived_from<T, Component> && !std::is_same_v<T, Transform>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    const TypeInfo* type = nullptr;
    if constexpr (Reflected<T>) {
        type = &TypeOf<T>();
    }
    AttachComponent(std::move(owned), type, detail::CallbacksOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (Transform* child : transform_->children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) {
        return out;
    }
    for (T* t : GetComponents<T>()) {
        out.push_back(t);
    }
    for (Transform* child : transform_->children()) {
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}

namespace detail {
const std::vector<std::unique_ptr<GameObject>>& SceneObjects();

// Whether a component is a T (a class, a base class or an interface).
using ComponentMatch = bool (*)(const Component&);
template <class T>
bool IsA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
// The scene's components of one kind, in scene order (object creation
// order, then component order). The engine builds the index on the first
// lookup of a kind and keeps it as components come and go.
std::span<Component* const> ComponentsOfType(std::type_index kind, ComponentMatch match);
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : detail::ComponentsOfType(typeid(T), &detail::IsA<T>)) {
        if (!includeInactive && !c->gameObject().activeInHierarchy()) {
            continue;
        }
        T* t = dynamic_cast<T*>(c);
        if constexpr (std::derived_from<T, Behaviour>) {
            if (!includeInactive && !t->enabled()) {
                continue;
            }
        }
        return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : detail::ComponentsOfType(typeid(T), &detail::IsA<T>)) {
        if (includeInactive || c->gameObject().activeInHierarchy()) {
            out.push_back(dynamic_cast<T*>(c));
        }
    }
    return out;
}

template <class T>
requires std::derived_from<T, Object> std::string FieldTraits<Ref<T>>::Assign(Object* target,
                                                                              Ref<T>& v) {
    if (!target) {
        v = nullptr;
        return "reference does not resolve";
    }
    if (auto* direct = dynamic_cast<T*>(target)) {
        v = Ref<T>(direct);
        return {};
    }
    if constexpr (std::derived_from<T, Component>) {
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            if (T* c = go->GetComponent<T>()) {
                v = Ref<T>(c);
                return {};
            }
            std::string wanted = "such";
            if constexpr (Reflected<T>) {
                wanted = std::string(T::TypeName);
            }
            return "object \"" + go->name + "\" has no " + wanted + " component";
        }
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(target)) {
            v = Ref<T>(&c->gameObject());
            return {};
        }
    }
    return "reference points at an object of the wrong type";
}

template <class T>
requires std::derived_from<T, Object> std::optional<T*> ArgBinder<T*>::From(const Value& v) {
    if (std::holds_alternative<std::monostate>(v.Raw())) {
        return static_cast<T*>(nullptr);
    }
    Object* o = ArgObjectTarget(v);
    if (!o) {
        if (std::holds_alternative<Ref<Object>>(v.Raw())) {
            return static_cast<T*>(nullptr);  // a reference that reads null
        }
        return std::nullopt;
    }
    Ref<T> out;
    if (FieldTraits<Ref<T>>::Assign(o, out).empty()) {
        return out.Get();
    }
    return std::nullopt;
}

}  // namespace tf
