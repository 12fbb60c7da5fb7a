/*
 * Reads and edits live scene objects through the reflection tables, without drawing anything.
 * Fields turns a component's fields into JSON; SetField takes edited JSON back through the same
 * field's reader, with LiveRefs looking up object references on the way. ExpectStep and CallStep
 * build JSON steps from a component, and CopyStep sends a step out. Apart from the selection, the
 * pause flag and the pending step, the model keeps no state.
 */
#include "inspector/InspectorModel.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

void AddSubtree(GameObject& go, int depth, bool persistent,
                std::vector<InspectorModel::Node>& out) {
    // A parent goes out before its children, so for a root with a child and a grandchild the
    // depths read 0, 1, 2.
    out.push_back({&go, depth, persistent});
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        AddSubtree(t.GetChild(i)->gameObject(), depth + 1, persistent, out);
    }
}

// References typed into the inspector point at objects that exist now.
class LiveRefs final : public ReadContext {
public:
    // Despite its name this resolves at once: the object is looked up and assigned before the call
    // returns, and a failure becomes a LoadError whose text SetField returns.
    void DeferRef(const Json& reference, const JsonPath& path,
                  std::function<std::string(Object*)> assign) override {
        if (!reference.is_object() || !reference.contains("ref") || !reference["ref"].is_string()) {
            throw LoadError(path, "expected {\"ref\": path}");
        }
        std::string target = reference["ref"].get<std::string>();
        GameObject* go = Engine::Current().FindByPath(target);
        if (!go) {
            throw LoadError(path, "no object at \"" + target + "\"");
        }
        Object* o = go;
        if (reference.contains("component") && reference["component"].is_string()) {
            o = go->GetComponent(reference["component"].get<std::string>());
            if (!o) {
                throw LoadError(path, target + " has no " + reference["component"].dump());
            }
        }
        if (std::string error = assign(o); !error.empty()) {
            throw LoadError(path, error);
        }
    }
};

}  // namespace

std::vector<InspectorModel::Node> InspectorModel::Hierarchy() {
    std::vector<Node> out;
    Engine& engine = Engine::Current();
    for (GameObject* root : engine.ActiveScene().GetRootGameObjects()) {
        AddSubtree(*root, 0, false, out);
    }
    for (GameObject* root : engine.PersistentScene().GetRootGameObjects()) {
        AddSubtree(*root, 0, true, out);
    }
    return out;
}

std::vector<InspectorModel::FieldView> InspectorModel::Fields(const Component& component) {
    std::vector<FieldView> out;
    const TypeInfo* type = component.GetTypeInfo();
    if (!type) {
        return out;
    }
    for (const FieldInfo* f : type->AllFields()) {
        // write gives the field's value as JSON; read, used in SetField, goes the other way.
        out.push_back({f->name, f->write(static_cast<const Object*>(&component))});
    }
    return out;
}

std::string InspectorModel::SetField(Component& component, std::string_view field,
                                     const Json& value) {
    const TypeInfo* type = component.GetTypeInfo();
    const FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) {
        return std::string(component.TypeNameOf()) + " has no field \"" + std::string(field) + "\"";
    }
    Object* self = &component;
    Json before = f->write(self);
    LiveRefs refs;
    try {
        f->read(self, value, refs, JsonPath().Key(field));
    } catch (const std::exception& e) {
        // Put back what a half-read value (an array) may have changed.
        try {
            // The first error is the one to report, so a failure while putting the value back is
            // swallowed.
            f->read(self, before, refs, JsonPath());
        } catch (const std::exception&) {
        }
        return e.what();
    }
    Log::Info("inspector: " + component.gameObject().Path() + " " +
              std::string(component.TypeNameOf()) + "." + std::string(field) + " = " +
              value.dump());
    return {};
}

Json InspectorModel::ExpectStep(const Component& component, std::string_view field) {
    // Stays null when no field has that name, and the step then expects null.
    Json value;
    for (FieldView& f : Fields(component)) {
        if (f.name == field) {
            value = std::move(f.value);
        }
    }
    return {{"expect",
             {{"path", component.gameObject().Path()},
              {"component", std::string(component.TypeNameOf())},
              {"field", std::string(field)},
              {"eq", value}}}};
}

Json InspectorModel::CallStep(const Component& component, std::string_view method) {
    return {{"call",
             {{"path", component.gameObject().Path()},
              {"component", std::string(component.TypeNameOf())},
              {"method", std::string(method)}}}};
}

void InspectorModel::CopyStep(const Json& step) {
    std::string text = step.dump();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetClipboardText(text.c_str());
    }
    Log::Info("inspector: step " + text);
}

bool InspectorModel::HoldsFrame() {
    if (!paused) {
        return false;
    }
    // A step counts once: while paused, one StepOneFrame makes one call answer false and the next
    // true again.
    if (stepPending_) {
        stepPending_ = false;
        return false;
    }
    return true;
}

void InspectorModel::SetTimeScale(float scale) {
    // clamp would let a NaN through, so it and the infinities leave the scale unchanged. Otherwise
    // 7 becomes 4 and -1 becomes 0.
    if (std::isfinite(scale)) {
        Time::timeScale = std::clamp(scale, 0.f, 4.f);
    }
}

}  // namespace tf
