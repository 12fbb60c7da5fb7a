/*
 * Implements a game object's own state and passes everything that concerns the whole world to the
 * engine. Changes to tag, active flag or components are stored here first, and then the engine is
 * told so that its index and call lists can follow. Messages reach components by operation name
 * through their type info, first on this object and then down the transform tree. Lookups and
 * destruction are thin calls to the current engine.
 */
#include "core/GameObject.h"

#include "core/Engine.h"
#include "core/Log.h"

namespace tf {

void GameObject::Reflect(TypeBuilder<GameObject>& t) {
    t.Op("SetActive", &GameObject::SetActive);
}

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

bool GameObject::isTemplate() const {
    return scene_ && scene_->kind == Scene::Kind::Templates;
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    // The old tag is kept because the engine needs it to find the entry to update; tag_ already
    // holds the new one when TagChanged runs.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (Engine* e = Engine::TryCurrent()) {
        e->TagChanged(*this, old);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    // Only this object's own flag changes here; RefreshActivation works out what that means for
    // the hierarchy, so the flag must be set before it.
    activeSelf_ = value;
    if (Engine* e = Engine::TryCurrent()) {
        e->RefreshActivation(*this);
    }
}

// Takes ownership of the component. The back pointers, type info and callback mask have to be in
// place before ComponentAttached, because the engine gets the component as ready for use.
void GameObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type,
                                 CallbackMask mask) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    raw->typeInfo_ = type;
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        b->callbacks_ = mask;
    }
    components_.push_back(std::move(c));
    Engine::Current().ComponentAttached(*this, *raw);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("engine: " + type.name + " cannot be added as a component");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    AttachComponent(std::move(c), &type, type.callbacks);
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        // Walks up the base types, so asking for a base's name also finds a derived component. The
        // first match in attachment order wins.
        for (const TypeInfo* t = c->GetTypeInfo(); t; t = t->base) {
            if (t->name == typeName) {
                return c.get();
            }
        }
    }
    return nullptr;
}

int GameObject::SendMessage(std::string_view message, const Value& arg) {
    int received = 0;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const TypeInfo* type = c->GetTypeInfo();
        const OpInfo* op = type ? type->FindOp(message) : nullptr;
        // Operations with two or more parameters are passed over; those with none are called
        // without arg.
        if (!op || op->arity > 1) {
            continue;
        }
        std::span<const Value> args;
        if (op->arity == 1) {
            args = std::span<const Value>(&arg, 1);
        }
        std::string error;
        // A thrown std::exception is logged by Guard and leaves error empty, so it is not logged
        // twice. The component still counts as a receiver, as it does when the operation returns
        // an error.
        Engine::Current().Guard(*c, "message handler",
                                [&] { error = op->call(static_cast<Object*>(c), args); });
        if (!error.empty()) {
            Log::Error("engine: message " + std::string(message) + " to " + type->name + " on \"" +
                       name + "\": " + error);
        }
        ++received;
    }
    return received;
}

int GameObject::BroadcastMessage(std::string_view message, const Value& arg) {
    int received = SendMessage(message, arg);
    // Iterates over a copy because a handler may reparent or add children during the broadcast.
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        if (child->gameObject().IsAlive()) {
            received += child->gameObject().BroadcastMessage(message, arg);
        }
    }
    return received;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) {
        // Prepends one ancestor at a time: "Button", then "Panel/Button", then
        // "Canvas/Panel/Button".
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return Engine::Current().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return Engine::Current().FindWithTag(tag);
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    auto bucket = Engine::Current().TaggedObjects(tag);
    // Returns its own list of references, so the caller can retag objects while looping; the span
    // from TaggedObjects owns nothing and gives no such freedom.
    return std::vector<Ref<GameObject>>(bucket.begin(), bucket.end());
}

std::span<GameObject* const> GameObject::TaggedObjects(std::string_view tag) {
    return Engine::Current().TaggedObjects(tag);
}

void Destroy(Object* obj, float delay) {
    // With no current engine the call does nothing.
    if (Engine* e = Engine::TryCurrent()) {
        e->Destroy(obj, delay);
    }
}

void DestroyImmediate(Object* obj) {
    if (Engine* e = Engine::TryCurrent()) {
        e->DestroyImmediate(obj);
    }
}

void DontDestroyOnLoad(GameObject* obj) {
    if (obj && obj->IsAlive()) {
        Engine::Current().MarkPersistent(*obj);
    }
}

}  // namespace tf
