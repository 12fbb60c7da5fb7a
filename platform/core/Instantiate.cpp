/*
 * Copies an object hierarchy in two passes. CloneTree walks the source top down, creating objects
 * and components and recording pairs of original and copy in a CloneJob; CloneStaged then copies
 * the component fields through that record. The Instantiate overloads differ only in the parent
 * and pose they hand to CloneAndLaunch, which launches the copy last.
 */
#include "core/Engine.h"
#include "core/Log.h"

namespace tf {
namespace {

// Shared by the whole recursion: remap leads from source objects, transforms and components to
// their copies, while components lists the pairs whose fields are still to be copied.
struct CloneJob {
    RefRemap remap;
    std::vector<std::pair<const Component*, Component*>> components;
};

GameObject* CloneTree(Engine& engine, const GameObject& src, Transform* parent, CloneJob& job,
                      std::string name, bool asTemplate) {
    GameObject* copy = asTemplate ? engine.CreateTemplate(std::move(name), parent)
                                  : engine.CreateStagedObject(std::move(name), parent);
    copy->SetTag(src.tag());
    copy->layer = src.layer;
    copy->SetActive(src.activeSelf());
    Transform& t = copy->transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    job.remap.Add(&src, copy);
    job.remap.Add(&src.transform(), &t);

    for (const auto& c : src.components()) {
        // The new object already has a transform, whose local pose was set above, so the source's
        // is not added as a component.
        if (c.get() == &src.transform()) {
            continue;
        }
        const TypeInfo* type = c->GetTypeInfo();
        // A component that cannot be created by type is logged and left out; the rest of the
        // hierarchy is still copied.
        if (!type || !type->create) {
            Log::Error("engine: cannot copy a " + std::string(c->TypeNameOf()) + " of \"" +
                       src.name + "\": its type is not reflected");
            continue;
        }
        Component* dst = copy->AddComponent(*type);
        job.remap.Add(c.get(), dst);
        job.components.emplace_back(c.get(), dst);
    }
    for (Transform* child : src.transform().children()) {
        CloneTree(engine, child->gameObject(), &t, job, child->gameObject().name, asTemplate);
    }
    return copy;
}

GameObject* CloneAndLaunch(const GameObject& original, Transform* parent, const Vector3* position,
                           const Quaternion* rotation) {
    GameObject* root = CloneStaged(original, parent, original.name + "(Clone)");
    if (!root) {
        return nullptr;
    }
    // A null position or rotation keeps the copied local value. The pose is set before Launch, so
    // the copy comes to life already in place.
    if (position) {
        root->transform().SetPosition(*position);
    }
    if (rotation) {
        root->transform().SetRotation(*rotation);
    }
    Engine::Current().Launch(*root);
    return root;
}

}  // namespace

GameObject* CloneStaged(const GameObject& original, Transform* parent, std::string name,
                        bool asTemplate) {
    if (!original.IsAlive()) {
        Log::Error("engine: cannot instantiate a destroyed object");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    CloneJob job;
    GameObject* root = CloneTree(engine, original, parent, job, std::move(name), asTemplate);
    // Fields are copied once every copy exists, so references inside the
    // hierarchy can be pointed at the copies.
    for (auto [src, dst] : job.components) {
        for (const FieldInfo* f : src->GetTypeInfo()->AllFields()) {
            f->copy(static_cast<const Object*>(src), static_cast<Object*>(dst), job.remap);
        }
    }
    return root;
}

GameObject* Instantiate(const GameObject& original) {
    // The copy has no parent, so the local pose alone would lose the ancestors' offset: local (1,
    // 0, 0) under an unrotated, unscaled parent at (10, 0, 0) must become (11, 0, 0).
    Vector3 pos = original.transform().position();
    Quaternion rot = original.transform().rotation();
    return CloneAndLaunch(original, nullptr, &pos, &rot);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
    if (keepWorld) {
        Vector3 pos = original.transform().position();
        Quaternion rot = original.transform().rotation();
        return CloneAndLaunch(original, parent, &pos, &rot);
    }
    return CloneAndLaunch(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return CloneAndLaunch(original, parent, &position, &rotation);
}

}  // namespace tf
