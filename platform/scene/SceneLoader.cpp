/*
 * Turns scene and prefab JSON into object trees. One reader per document builds the objects depth
 * first while reference fields wait in a list, and binds that list only when the whole tree
 * stands, so a reference may name an object that comes later in the text. Naming a prefab, as an
 * instance or as a reference, loads that file through a cache of templates with a reader of its
 * own, so documents nest by recursion. A failure while building is thrown up to the function that
 * made the reader, which destroys what the reader created and hands back the error as text.
 */
#include "scene/SceneLoader.h"

#include <functional>
#include <map>
#include <set>

#include "core/Content.h"

namespace tf {
namespace {

// Prefabs inside prefabs stop here, well before the stack or the copies
// (each level copies the whole level below) become a problem.
constexpr size_t kMaxPrefabDepth = 16;
// Far more objects than any scene of the game; a prefab "bomb" (ten
// children, each ten, ...) stops here instead of filling memory.
constexpr size_t kMaxObjectsPerLoad = 250000;

// Counts the object itself and everything below it: a leaf gives 1, a root with two leaves gives
// 3.
size_t SubtreeSize(GameObject& go) {
    size_t n = 1;
    for (Transform* c : go.transform().children()) {
        n += SubtreeSize(c->gameObject());
    }
    return n;
}

// One document being read: its objects and the references waiting for them.
class DocumentReader : public ReadContext {
public:
    DocumentReader(std::string file, bool templates)
        : file_(std::move(file)), templates_(templates) {}

    // The reference and its path are copied, the path as text, because they are used only in
    // ResolveAll, after the build recursion that made them has unwound.
    void DeferRef(const Json& reference, const JsonPath& path,
                  std::function<std::string(Object*)> assign) override {
        deferred_.push_back({reference, path.str(), std::move(assign)});
    }

    // Runs before ResolveAll. Whoever calls it for a top-level object must also put the result in
    // roots, since paths in references are looked up from there.
    GameObject* BuildObject(const Json& j, Transform* parent, const JsonPath& p);
    void ResolveAll();
    std::vector<GameObject*>& Created() { return created_; }
    std::vector<GameObject*> roots;

private:
    struct Deferred {
        Json reference;
        std::string path;
        // Stores the resolved target in the waiting field and returns an error message, or an
        // empty string when the target was accepted.
        std::function<std::string(Object*)> assign;
    };

    GameObject* NewObject(std::string name, Transform* parent, const JsonPath& p) {
        // Counted before the object is made, so the limit is never passed by one.
        CountObjects(1, p);
        Engine& e = Engine::Current();
        GameObject* go = templates_ ? e.CreateTemplate(std::move(name), parent)
                                    : e.CreateStagedObject(std::move(name), parent);
        created_.push_back(go);
        return go;
    }
    GameObject* BuildPlain(const Json& j, Transform* parent, const JsonPath& p);
    GameObject* BuildInstance(const Json& j, Transform* parent, const JsonPath& p);
    void ApplyCommon(GameObject& go, const Json& j, const JsonPath& p);
    void AddComponents(GameObject& go, const Json& list, const JsonPath& p);
    // The "components" and "children" of an object or a prefab instance.
    void AddContents(GameObject& go, const Json& j, const JsonPath& p);
    void ReadComponentFields(Component& c, const Json& j, const JsonPath& p,
                             std::initializer_list<std::string_view> skip);
    Object* Resolve(const Json& reference, const std::string& path);

    // A load stops before it makes more objects than any real scene holds.
    void CountObjects(size_t n, const JsonPath& p) {
        // Exactly the limit is allowed: with 249999 objects made, one more passes and two throw.
        // The count is per reader, so a prefab file being read has its own, and its objects count
        // here when they are copied into this document.
        if (created_.size() + n > kMaxObjectsPerLoad) {
            throw LoadError(p, "the load would make more than " +
                                   std::to_string(kMaxObjectsPerLoad) + " objects");
        }
    }

    std::string file_;
    // Decides in NewObject between a template and a staged object, and is handed on to CloneStaged
    // for prefab copies.
    bool templates_;
    // Every object this reader made or copied, a parent ahead of its children. DestroyAll relies
    // on that order.
    std::vector<GameObject*> created_;
    std::vector<Deferred> deferred_;
};

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const std::set<std::string, std::less<>> kInstanceKeys = {
    "prefab",   "name",  "tag",        "layer",    "active",   "position",
    "rotation", "scale", "components", "children", "overrides"};

void CheckKeys(const Json& j, const JsonPath& p, const std::set<std::string, std::less<>>& allowed,
               const char* what) {
    // An unknown key is an error rather than ignored, so a misspelt field is reported with its own
    // path instead of silently keeping a default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!allowed.count(it.key())) {
            throw LoadError(p.Key(it.key()),
                            std::string(what) + " has no field \"" + it.key() + "\"");
        }
    }
}

GameObject* DocumentReader::BuildObject(const Json& j, Transform* parent, const JsonPath& p) {
    if (!j.is_object()) {
        ThrowType(p, "an object", j);
    }
    // The "prefab" key alone makes an object an instance. "overrides" without it is refused by the
    // key check in BuildPlain.
    return j.contains("prefab") ? BuildInstance(j, parent, p) : BuildPlain(j, parent, p);
}

GameObject* DocumentReader::BuildPlain(const Json& j, Transform* parent, const JsonPath& p) {
    CheckKeys(j, p, kObjectKeys, "an object");
    // The name is read before the object exists because NewObject takes it; the other common
    // fields are applied afterwards.
    std::string name = "GameObject";
    if (j.contains("name")) {
        FieldTraits<std::string>::Read(j["name"], name, *this, p.Key("name"));
    }
    GameObject* go = NewObject(name, parent, p);
    ApplyCommon(*go, j, p);
    AddContents(*go, j, p);
    return go;
}

// Copies the template, then applies the instance's own fields, added components and children, and
// last the overrides. Because overrides run last, one may also address a component that this same
// instance adds.
GameObject* DocumentReader::BuildInstance(const Json& j, Transform* parent, const JsonPath& p) {
    CheckKeys(j, p, kInstanceKeys, "a prefab instance");
    JsonPath pp = p.Key("prefab");
    if (!j["prefab"].is_string()) {
        ThrowType(pp, "a prefab path", j["prefab"]);
    }
    std::string error;
    GameObject* tmpl = Prefabs::Load(j["prefab"].get<std::string>(), error);
    if (!tmpl) {
        throw LoadError(pp, error);
    }
    // The whole copy is charged before it is made: with 200000 objects so far, a template of 60000
    // is refused here and no memory goes into copying it.
    CountObjects(SubtreeSize(*tmpl), pp);
    std::string name = tmpl->name;
    if (j.contains("name")) {
        FieldTraits<std::string>::Read(j["name"], name, *this, p.Key("name"));
    }
    GameObject* go = CloneStaged(*tmpl, parent, name, templates_);
    if (!go) {
        throw LoadError(pp, "the prefab could not be copied");
    }
    // The root is listed here and adopt lists only what lies below it, so no object appears twice.
    // This runs ahead of anything that can throw, so a bad field later on still finds the full
    // copy in the list to destroy.
    created_.push_back(go);
    // Every object of the copy belongs to this document from now on.
    std::function<void(GameObject&)> adopt = [&](GameObject& o) {
        for (Transform* c : o.transform().children()) {
            created_.push_back(&c->gameObject());
            adopt(c->gameObject());
        }
    };
    adopt(*go);
    ApplyCommon(*go, j, p);
    AddContents(*go, j, p);
    if (j.contains("overrides")) {
        const Json& overrides = j["overrides"];
        JsonPath op = p.Key("overrides");
        if (!overrides.is_array()) {
            ThrowType(op, "an array of overrides", overrides);
        }
        for (size_t i = 0; i < overrides.size(); ++i) {
            const Json& o = overrides[i];
            JsonPath ip = op.Index(static_cast<int>(i));
            if (!o.is_object() || !o.contains("component") || !o["component"].is_string()) {
                throw LoadError(ip,
                                "an override needs {\"path\": ..., \"component\": ..., fields...}");
            }
            std::string path =
                o.contains("path") && o["path"].is_string() ? o["path"].get<std::string>() : "";
            // No path means the root of the copy; a path such as "Body/Jaw" is searched from that
            // root, so it doesn't include the root's name.
            Transform* target = path.empty() ? &go->transform() : go->transform().Find(path);
            if (!target) {
                throw LoadError(ip.Key("path"), "the prefab has no object \"" + path + "\"");
            }
            std::string type = o["component"].get<std::string>();
            Component* c = target->gameObject().GetComponent(type);
            if (!c) {
                throw LoadError(ip.Key("component"),
                                "object \"" + target->gameObject().name + "\" has no " + type);
            }
            // "path" and "component" say where the override goes and are not fields of the
            // component, so they are skipped.
            ReadComponentFields(*c, o, ip, {"path", "component"});
        }
    }
    return go;
}

// Only keys that are present change anything, so a plain object keeps its defaults and an instance
// keeps the values copied from its prefab. The name is missing here because both callers need it
// earlier.
void DocumentReader::ApplyCommon(GameObject& go, const Json& j, const JsonPath& p) {
    if (j.contains("tag")) {
        std::string tag;
        FieldTraits<std::string>::Read(j["tag"], tag, *this, p.Key("tag"));
        go.SetTag(tag);
    }
    if (j.contains("layer")) {
        FieldTraits<int>::Read(j["layer"], go.layer, *this, p.Key("layer"));
        // Layers 0 and 31 pass, 32 throws. The bad value is already in the object by then, but the
        // throw ends the load and the object is destroyed with the rest.
        if (go.layer < 0 || go.layer > 31) {
            throw LoadError(p.Key("layer"), "a layer is 0 to 31");
        }
    }
    if (j.contains("active")) {
        bool active = true;
        FieldTraits<bool>::Read(j["active"], active, *this, p.Key("active"));
        go.SetActive(active);
    }
    Transform& t = go.transform();
    if (j.contains("position")) {
        Vector3 value = t.localPosition();
        FieldTraits<Vector3>::Read(j["position"], value, *this, p.Key("position"));
        t.SetLocalPosition(value);
    }
    if (j.contains("rotation")) {
        Quaternion value = t.localRotation();
        FieldTraits<Quaternion>::Read(j["rotation"], value, *this, p.Key("rotation"));
        t.SetLocalRotation(value);
    }
    if (j.contains("scale")) {
        Vector3 value = t.localScale();
        FieldTraits<Vector3>::Read(j["scale"], value, *this, p.Key("scale"));
        t.SetLocalScale(value);
    }
}

// Closes the recursion: children go back through BuildObject, which comes here again for each of
// them. Each generation costs two brackets, the object and its "children" array, so in a prefab
// file generation g sits 2g - 1 deep and the 64 levels accepted by Parse allow 32 generations.
void DocumentReader::AddContents(GameObject& go, const Json& j, const JsonPath& p) {
    if (j.contains("components")) {
        AddComponents(go, j["components"], p.Key("components"));
    }
    if (j.contains("children")) {
        const Json& children = j["children"];
        JsonPath cp = p.Key("children");
        if (!children.is_array()) {
            ThrowType(cp, "an array of objects", children);
        }
        for (size_t i = 0; i < children.size(); ++i) {
            BuildObject(children[i], &go.transform(), cp.Index(static_cast<int>(i)));
        }
    }
}

void DocumentReader::AddComponents(GameObject& go, const Json& list, const JsonPath& p) {
    if (!list.is_array()) {
        ThrowType(p, "an array of components", list);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        JsonPath cp = p.Index(static_cast<int>(i));
        // The type is checked to be a string before it is read, so a wrong value gives this
        // message with its path and not a JSON library exception.
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            throw LoadError(cp, "a component needs {\"type\": \"Name\", fields...}");
        }
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->isComponent) {
            throw LoadError(cp.Key("type"), "unknown component type \"" + typeName + "\"");
        }
        if (!type->create) {
            throw LoadError(cp.Key("type"), typeName + " cannot be added from a scene");
        }
        Component* c = go.AddComponent(*type);
        // Fields are read as soon as the component is added, before the next one exists. A
        // reference to a later component still works because it waits for ResolveAll.
        ReadComponentFields(*c, cj, cp, {"type"});
    }
}

void DocumentReader::ReadComponentFields(Component& c, const Json& j, const JsonPath& p,
                                         std::initializer_list<std::string_view> skip) {
    // Passing the reader as context is what gives the field readers DeferRef to call.
    ReadFields(*c.GetTypeInfo(), static_cast<Object*>(&c), j, *this, p, skip);
}

// Gives the GameObject that the reference names, or one of its components when "component" is
// present. When both "prefab" and "ref" are there, the prefab is used.
Object* DocumentReader::Resolve(const Json& reference, const std::string& path) {
    if (!reference.is_object()) {
        throw LoadError(path, "expected a reference {\"ref\": ...} or {\"prefab\": ...}, got " +
                                  JsonKind(reference));
    }
    for (auto it = reference.begin(); it != reference.end(); ++it) {
        if (it.key() != "ref" && it.key() != "component" && it.key() != "prefab") {
            throw LoadError(path + "." + it.key(), "a reference has no field \"" + it.key() + "\"");
        }
    }
    GameObject* go = nullptr;
    if (reference.contains("prefab")) {
        if (!reference["prefab"].is_string()) {
            throw LoadError(path + ".prefab", "expected a prefab path");
        }
        std::string error;
        go = Prefabs::Load(reference["prefab"].get<std::string>(), error);
        if (!go) {
            throw LoadError(path + ".prefab", error);
        }
    } else if (reference.contains("ref") && reference["ref"].is_string()) {
        std::string ref = reference["ref"].get<std::string>();
        std::string_view first = ref;
        std::string_view rest;
        // Splits at the first slash only: "Root/Child/Leaf" gives "Root" and "Child/Leaf". Both
        // views point into ref, which must outlive them.
        if (size_t slash = ref.find('/'); slash != std::string::npos) {
            first = std::string_view(ref).substr(0, slash);
            rest = std::string_view(ref).substr(slash + 1);
        }
        // Roots may share a name, so the search goes on until one also has the rest of the path.
        // If only the second of two roots named "Fish" has a "Jaw", "Fish/Jaw" finds the second
        // while plain "Fish" gives the first.
        for (GameObject* root : roots) {
            if (root->name == first) {
                Transform* t = rest.empty() ? &root->transform() : root->transform().Find(rest);
                if (t) {
                    go = &t->gameObject();
                    break;
                }
            }
        }
        if (!go) {
            throw LoadError(path + ".ref", "no object \"" + ref + "\" in this file");
        }
    } else {
        throw LoadError(path, "a reference needs \"ref\" (an object path) or \"prefab\"");
    }
    if (!reference.contains("component")) {
        return go;
    }
    if (!reference["component"].is_string()) {
        throw LoadError(path + ".component", "expected a component type name");
    }
    std::string type = reference["component"].get<std::string>();
    Component* c = go->GetComponent(type);
    if (!c) {
        throw LoadError(path + ".component", "object \"" + go->name + "\" has no " + type);
    }
    return c;
}

// Needs roots to be complete, and stops at the first reference that fails.
void DocumentReader::ResolveAll() {
    // Resolving may read nested documents, never this one, so the list is stable.
    for (Deferred& d : deferred_) {
        Object* target = Resolve(d.reference, d.path);
        std::string error = d.assign(target);
        if (!error.empty()) {
            throw LoadError(d.path, error);
        }
    }
    deferred_.clear();
}

// Goes backwards so that children are destroyed before their parents; going forwards, a parent
// could take down children whose pointers are still to be visited.
void DestroyAll(const std::vector<GameObject*>& objects) {
    // Staged and template objects never woke, so this runs no game code.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->IsAlive()) {
            DestroyImmediate(*it);
        }
    }
}

// Loaded prefabs by file; the templates live in the running engine, so the
// cache is the engine's too and a new engine starts with none.
struct PrefabCache : EngineSystem {
    // An entry whose Ref has become empty counts as not loaded and is replaced by the next Load.
    std::map<std::string, Ref<GameObject>, std::less<>> loaded;
    // The files being built right now, from the outermost prefab to the innermost. It finds
    // cycles, and its size is the nesting depth.
    std::set<std::string, std::less<>> loading;
};

PrefabCache& Cache() {
    return Engine::Current().System<PrefabCache>();
}

}  // namespace

namespace {
// Content is never nested deeply; a limit keeps hostile files from driving
// the recursive JSON copies and comparisons into the stack's end.
constexpr int kMaxJsonDepth = 64;

// Counts open brackets in the raw text, so the depth is known before any nested JSON value is
// built. The 64th level passes and the 65th fails. Unbalanced brackets are not judged here;
// Json::parse reports them.
bool WithinDepth(const std::string& text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash never ends the string. Without this, an escaped
            // quote would, and brackets in the remaining text would be counted as nesting.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}
}  // namespace

bool SceneLoader::Parse(const std::string& text, const std::string& file, Json& out,
                        std::string& error) {
    if (!WithinDepth(text)) {
        error = file + ": $: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        // This type derives from Json::exception, so it has to be caught first for the byte
        // position to reach the message.
        error = file + ": $: malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what();
        return false;
    } catch (const Json::exception& e) {
        // Numbers out of range and the like.
        error = file + ": $: unreadable JSON: " + e.what();
        return false;
    }
}

// Returns either all roots in document order or an error and no roots. The objects are still
// staged, and launching them is left to the caller.
SceneLoader::Result SceneLoader::BuildScene(const Json& doc, const std::string& file) {
    Result result;
    DocumentReader reader(file, false);
    try {
        JsonPath root;
        if (!doc.is_object()) {
            ThrowType(root, "a scene object {\"objects\": [...]}", doc);
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects") {
                throw LoadError(root.Key(it.key()), "a scene has no field \"" + it.key() + "\"");
            }
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            throw LoadError(root.Key("objects"), "a scene needs an array \"objects\"");
        }
        const Json& objects = doc["objects"];
        JsonPath op = root.Key("objects");
        for (size_t i = 0; i < objects.size(); ++i) {
            reader.roots.push_back(
                reader.BuildObject(objects[i], nullptr, op.Index(static_cast<int>(i))));
        }
        // Runs after the loop because an object may refer to a root further down the array.
        reader.ResolveAll();
        result.roots = reader.roots;
    } catch (const LoadError& e) {
        result.error = file + ": " + e.what();
    } catch (const std::exception& e) {
        // Other exceptions carry no JSON path, so the message names the document root.
        result.error = file + ": $: " + e.what();
    }
    if (!result.ok()) {
        // Removes this reader's objects only; prefabs loaded on the way stay in the cache as
        // templates.
        DestroyAll(reader.Created());
        result.roots.clear();
    }
    return result;
}

// Hands out the cached template itself, not a copy, so an instance must be cloned before it is
// changed. A failed load isn't cached, and the next call reads the file again.
GameObject* Prefabs::Load(std::string_view path, std::string& error) {
    PrefabCache& cache = Cache();
    if (auto it = cache.loaded.find(path); it != cache.loaded.end() && it->second) {
        return it->second.Get();
    }
    std::string file(path);
    // If A holds B and B holds A, loading is {A, B} when A is asked for again, and the load stops
    // here instead of recursing forever.
    if (cache.loading.count(file)) {
        error = "prefab " + file + " contains itself";
        return nullptr;
    }
    // Sixteen files may be open in one chain and the next is refused. Prefabs already cached
    // returned above, so they don't add to the depth.
    if (cache.loading.size() >= kMaxPrefabDepth) {
        error = "prefab " + file + " is nested deeper than " + std::to_string(kMaxPrefabDepth) +
                " prefabs";
        return nullptr;
    }
    std::string readError;
    auto text = Content::ReadText(file, &readError);
    if (!text) {
        error = readError;
        return nullptr;
    }
    Json doc;
    if (!SceneLoader::Parse(*text, file, doc, error)) {
        return nullptr;
    }
    // Marked only after the early returns above, which therefore have nothing to undo.
    cache.loading.insert(file);
    DocumentReader reader(file, true);
    GameObject* root = nullptr;
    try {
        root = reader.BuildObject(doc, nullptr, JsonPath());
        reader.roots.push_back(root);
        // References are bound while the file still counts as loading, so a prefab that is reached
        // again through one of them is reported as containing itself.
        reader.ResolveAll();
    } catch (const LoadError& e) {
        error = file + ": " + e.what();
        root = nullptr;
    } catch (const std::exception& e) {
        error = file + ": $: " + e.what();
        root = nullptr;
    }
    // Reached after success and after either catch. A name left behind would make the next load of
    // this file look like a cycle.
    cache.loading.erase(file);
    if (!root) {
        DestroyAll(reader.Created());
        return nullptr;
    }
    // Cached only when complete, so no other document can get a half-built template.
    cache.loaded[file] = Ref<GameObject>(root);
    return root;
}

void Prefabs::Clear() {
    // Without a running engine there is no cache to forget.
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* cache = engine->FindSystem<PrefabCache>()) {
            // Leaves the loading set alone, so a chain of nested loads in progress still
            // recognises its own files.
            cache->loaded.clear();
        }
    }
}

}  // namespace tf
