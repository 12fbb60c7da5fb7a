/*
 * Answers lookups on reflected types, keeps the registry of types by name, and moves field values
 * between objects and JSON. Reading starts in ReadFields(), which finds each key's FieldInfo and
 * calls its read function, which in turn lands in a FieldTraits reader. Writing runs the other
 * way, from FieldsToJson() through AllFields() to each field's write function. Input that does not
 * fit raises a LoadError carrying the JSON path of the offending value.
 */
#include "core/Reflection.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "core/GameObject.h"

namespace tf {

// The most derived type is searched first, so a field hides a base field of the same name. Returns
// null when the whole chain lacks it.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) {
                return &f;
            }
        }
    }
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const OpInfo& o : t->ops) {
            if (o.name == op) {
                return &o;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        // Types are compared by address, which holds because TypeOf() keeps a single TypeInfo per
        // type. A type counts as being itself.
        if (t == &other) {
            return true;
        }
    }
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) {
        chain.push_back(t);
    }
    std::vector<const FieldInfo*> out;
    // The chain was gathered from derived to base, so walking it backwards puts base fields first.
    // A name declared at two levels appears twice, the derived one last.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& f : (*it)->fields) {
            out.push_back(&f);
        }
    }
    return out;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    // Built on first use, because TF_REGISTER adds types during static initialisation, when the
    // order between source files is not fixed. std::less<> lets a string_view be looked up without
    // building a string.
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& info) {
    // Only the address is kept, so info must outlive the registry's use. A second type with the
    // same name replaces the first.
    Registry()[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Registry()) {
        out.push_back(info);
    }
    return out;
}

// The engine's own types, so that scenes can name them.
TF_REGISTER(GameObject)
TF_REGISTER(Transform)
TF_REGISTER(Behaviour)

void ThrowType(const JsonPath& path, const char* expected, const Json& got) {
    throw LoadError(path, std::string("expected ") + expected + ", got " + JsonKind(got));
}

void FieldTraits<Quaternion>::Read(const Json& j, Quaternion& v, ReadContext& c,
                                   const JsonPath& p) {
    Vector3 euler{};
    FieldTraits<Vector3>::Read(j, euler, c, p);
    // Assigned only after the whole vector has been read, so a failed read leaves v as it was.
    v = Quat::Euler(euler);
}

Json FieldTraits<Quaternion>::Write(const Quaternion& v) {
    // The angles may differ from those once read, since several sets of Euler angles describe one
    // rotation.
    return FieldTraits<Vector3>::Write(Quat::EulerAngles(v));
}

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}
}  // namespace

void FieldTraits<Color>::Read(const Json& j, Color& v, ReadContext&, const JsonPath& p) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so the forms without it give an opaque colour.
            float ch[4] = {0, 0, 0, 1};
            bool ok = true;
            // Each pass takes two digits after the '#', and the odd length of 7 or 9 keeps i + 2
            // in bounds. "#ff8000" yields 1, 128/255 and 0.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) {
                    ok = false;
                    break;
                }
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (ok) {
                v = Color(ch[0], ch[1], ch[2], ch[3]);
                return;
            }
        }
        // Reached both for a wrong shape and for a bad digit found in the loop.
        throw LoadError(p, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        throw LoadError(p, "expected a colour [r, g, b] or [r, g, b, a], got " + JsonKind(j));
    }
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ThrowType(p.Index(static_cast<int>(i)), "a number", j[i]);
        }
        ch[i] = j[i].get<float>();
    }
    // Array components are not limited to 0..1; larger values are kept as given.
    v = Color(ch[0], ch[1], ch[2], ch[3]);
}

Json FieldTraits<Color>::Write(const Color& v) {
    return Json::array({v.r, v.g, v.b, v.a});
}

void FieldTraits<Rect>::Read(const Json& j, Rect& v, ReadContext& c, const JsonPath& p) {
    Vector4 raw{};
    FieldTraits<Vector4>::Read(j, raw, c, p);
    // Borrows the four-number reader, so z and w carry width and height.
    v = Rect{raw.x, raw.y, raw.z, raw.w};
}

void FieldTraits<std::vector<bool>>::Read(const Json& j, std::vector<bool>& v, ReadContext& c,
                                          const JsonPath& p) {
    if (!j.is_array()) {
        ThrowType(p, "an array", j);
    }
    v.assign(j.size(), false);
    for (size_t i = 0; i < j.size(); ++i) {
        // Elements of vector<bool> are proxies that cannot bind to bool&, so each value is read
        // into a local first.
        bool b = false;
        FieldTraits<bool>::Read(j[i], b, c, p.Index(static_cast<int>(i)));
        v[i] = b;
    }
}

std::string ArgError(size_t index, const char* expected, const Value& got) {
    // index counts from 0, the message from 1.
    return "argument " + std::to_string(index + 1) + " should be " + expected + ", got " +
           got.Describe();
}

Object* ArgObjectTarget(const Value& v) {
    return v.AsObject().Get();
}

// A game object is described by its path, a component by its owner's path plus its type name, and
// anything else by its display name. Null becomes JSON null.
Json DescribeRef(const Object* o) {
    if (!o) {
        return nullptr;
    }
    if (auto* go = dynamic_cast<const GameObject*>(o)) {
        return Json{{"ref", go->Path()}};
    }
    if (auto* c = dynamic_cast<const Component*>(o)) {
        return Json{{"ref", c->gameObject().Path()}, {"component", std::string(c->TypeNameOf())}};
    }
    return o->DisplayName();
}

Json FieldsToJson(const TypeInfo& type, const void* self) {
    Json out = Json::object();
    for (const FieldInfo* f : type.AllFields()) {
        // Base fields come first, so for a repeated name the derived value overwrites the base
        // one, matching what FindField() picks.
        out[f->name] = f->write(self);
    }
    return out;
}

void ReadFields(const TypeInfo& type, void* self, const Json& j, ReadContext& c, const JsonPath& p,
                std::initializer_list<std::string_view> skip) {
    // Driven by the document's keys, so fields it leaves out keep their current values. If a later
    // key throws, the fields already read stay changed.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) {
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        JsonPath fieldPath = p.Key(key);
        if (!f) {
            // Unknown keys are errors, so a misspelt field name cannot pass unnoticed.
            throw LoadError(fieldPath, type.name + " has no field \"" + key + "\"");
        }
        f->read(self, it.value(), c, fieldPath);
    }
}

}  // namespace tf
