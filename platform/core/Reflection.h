#pragma once

// Reflection: every component type and plain record lists its scene fields,
// the operations that scene data and bot scripts may call, and the messages it
// handles, once, in a static Reflect function. The same list serves the scene
// loader, Instantiate, SendMessage, button bindings and the bot scripts.
//
//   class StatusC : public Behaviour {
//   public:
//       TF_COMPONENT(StatusC, Behaviour)
//       int health = 100;
//       void Heal(int amount);
//   };
//   void StatusC::Reflect(TypeBuilder<StatusC>& t) {
//       TF_FIELD(t, health);        // the field named as its member
//       t.Op("Heal", &StatusC::Heal);
//   }
//   TF_REGISTER(StatusC)            // in the .cpp
//
// Records use TF_RECORD(Name) in the class and TF_REGISTER_RECORD(Name).

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/JsonPath.h"
#include "core/Math.h"
#include "core/Object.h"
#include "core/Value.h"

// A field whose scene name is its member's name, written once:
// TF_FIELD(t, health) is t.Field("health", &StatusC::health).
#define TF_FIELD(builder, member) \
    (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Owner::member)

namespace tf {

class Component;
class GameObject;
class Transform;
struct TypeInfo;
template <class T>
class TypeBuilder;

// Maps objects of a template hierarchy onto their copies during Instantiate.
class RefRemap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Map(Object* o) const {
        auto it = map_.find(o);
        return it == map_.end() ? o : it->second;
    }
    template <class T>
    T* Map(T* o) const {
        return o ? dynamic_cast<T*>(Map(static_cast<Object*>(o))) : nullptr;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// What the reader of a document offers the field readers: references are
// resolved once every object of the document exists.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Resolves {"ref": ..., "component": ...} or {"prefab": ...} later and
    // passes the target to assign, which returns an error text or "".
    virtual void DeferRef(const Json& reference, const JsonPath& path,
                          std::function<std::string(Object*)> assign) = 0;
};

// ---------------------------------------------------------------------------
// Type descriptions

enum class CallbackMask : uint8_t {
    None = 0,
    Start = 1,
    Update = 2,
    LateUpdate = 4,
    FixedUpdate = 8,
    OnGUI = 16,
};
constexpr CallbackMask operator|(CallbackMask a, CallbackMask b) {
    return static_cast<CallbackMask>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(CallbackMask m, CallbackMask bit) {
    return (static_cast<uint8_t>(m) & static_cast<uint8_t>(bit)) != 0;
}

// "self" below is an Object* for component types and a T* for records.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json&, ReadContext&, const JsonPath&)> read;
    std::function<Json(const void* self)> write;
    std::function<void(const void* src, void* dst, const RefRemap&)> copy;
};

struct OpInfo {
    std::string name;
    size_t arity = 0;
    bool message = false;  // registered as a message handler
    // Returns "" on success, else why the arguments did not fit.
    std::function<std::string(void* self, std::span<const Value>)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    bool isObject = false;
    bool isComponent = false;
    // Null for abstract types, records and types the engine creates itself.
    std::function<std::unique_ptr<Component>()> create;
    CallbackMask callbacks = CallbackMask::None;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view field) const;
    const OpInfo* FindOp(std::string_view op) const;
    bool IsA(const TypeInfo& other) const;
    // Fields of the whole chain, base fields first.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
public:
    static void Add(const TypeInfo& info);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

// The reflected description of T, built on first use from T::Reflect.
template <class T>
const TypeInfo& TypeOf();

template <class T>
concept Reflected = requires(TypeBuilder<T>& b) {
    { T::TypeName } -> std::convertible_to<std::string_view>;
    T::Reflect(b);
};

// ---------------------------------------------------------------------------
// Field traits: how one C++ type reads from JSON, writes to JSON and copies
// with references remapped.

template <class T>
struct FieldTraits;

template <class T>
concept Readable = requires(const Json& j, T& v, ReadContext& c, const JsonPath& p,
                            const RefRemap& r) {
    FieldTraits<T>::Read(j, v, c, p);
    { FieldTraits<T>::Write(v) } -> std::convertible_to<Json>;
    FieldTraits<T>::Copy(v, v, r);
};

[[noreturn]] void ThrowType(const JsonPath& path, const char* expected, const Json& got);

template <>
struct FieldTraits<bool> {
    static void Read(const Json& j, bool& v, ReadContext&, const JsonPath& p) {
        if (!j.is_boolean()) {
            ThrowType(p, "a boolean", j);
        }
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
    static void Copy(const bool& s, bool& d, const RefRemap&) { d = s; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
    static void Read(const Json& j, T& v, ReadContext&, const JsonPath& p) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            if (j.is_number_unsigned()
                    ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())
                    : (j.get<int64_t>() < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                       j.get<int64_t>() > static_cast<int64_t>(std::numeric_limits<T>::max()))) {
                throw LoadError(p, "integer out of range");
            }
            v = static_cast<T>(j.get<int64_t>());
            return;
        }
        if (j.is_number_float()) {
            // Range first: converting 1e30 to an integer is itself undefined.
            double d = j.get<double>();
            if (d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d < std::ldexp(1.0, std::numeric_limits<T>::digits) && d == std::trunc(d)) {
                v = static_cast<T>(d);
                return;
            }
        }
        ThrowType(p, "an integer", j);
    }
    static Json Write(const T& v) { return v; }
    static void Copy(const T& s, T& d, const RefRemap&) { d = s; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldTraits<T> {
    static void Read(const Json& j, T& v, ReadContext&, const JsonPath& p) {
        if (!j.is_number()) {
            ThrowType(p, "a number", j);
        }
        v = j.get<T>();
    }
    static Json Write(const T& v) { return v; }
    static void Copy(const T& s, T& d, const RefRemap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext&, const JsonPath& p) {
        if (!j.is_string()) {
            ThrowType(p, "a string", j);
        }
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
    static void Copy(const std::string& s, std::string& d, const RefRemap&) { d = s; }
};

// Vectors as arrays of 2, 3 or 4 numbers.
template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& v, ReadContext&, const JsonPath& p) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
            throw LoadError(
                p, "expected an array of " + std::to_string(N) + " numbers, got " + JsonKind(j));
        }
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) {
                ThrowType(p.Index(i), "a number", j[i]);
            }
            v[i] = j[i].get<float>();
        }
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) {
            a.push_back(v[i]);
        }
        return a;
    }
    static void Copy(const V& s, V& d, const RefRemap&) { d = s; }
};

// Rotations as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static void Read(const Json& j, Quaternion& v, ReadContext& c, const JsonPath& p);
    static Json Write(const Quaternion& v);
    static void Copy(const Quaternion& s, Quaternion& d, const RefRemap&) { d = s; }
};

// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static void Read(const Json& j, Color& v, ReadContext& c, const JsonPath& p);
    static Json Write(const Color& v);
    static void Copy(const Color& s, Color& d, const RefRemap&) { d = s; }
};

template <>
struct FieldTraits<Rect> {
    static void Read(const Json& j, Rect& v, ReadContext& c, const JsonPath& p);
    static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
    static void Copy(const Rect& s, Rect& d, const RefRemap&) { d = s; }
};

// Enumerations read from their number, or from their name when the enum
// declares names with TF_ENUM_NAMES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { TfEnumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    using U = std::underlying_type_t<E>;
    static void Read(const Json& j, E& v, ReadContext& c, const JsonPath& p) {
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                auto names = TfEnumNames(E{});
                std::string s = j.get<std::string>();
                for (size_t i = 0; i < names.size(); ++i) {
                    if (names[i] == s) {
                        v = static_cast<E>(i);
                        return;
                    }
                }
                throw LoadError(p, "unknown name \"" + s + "\"");
            }
        }
        U raw{};
        FieldTraits<U>::Read(j, raw, c, p);
        v = static_cast<E>(raw);
    }
    static Json Write(const E& v) {
        if constexpr (NamedEnum<E>) {
            auto names = TfEnumNames(E{});
            auto i = static_cast<size_t>(v);
            if (i < names.size()) {
                return std::string(names[i]);
            }
        }
        return static_cast<U>(v);
    }
    static void Copy(const E& s, E& d, const RefRemap&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReadContext& c, const JsonPath& p) {
        if (!j.is_array()) {
            ThrowType(p, "an array", j);
        }
        // Sized first: deferred references point into the elements.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldTraits<T>::Read(j[i], v[i], c, p.Index(static_cast<int>(i)));
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) {
            a.push_back(FieldTraits<T>::Write(e));
        }
        return a;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const RefRemap& r) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            FieldTraits<T>::Copy(s[i], d[i], r);
        }
    }
};

// std::vector<bool> has no element references; treat it on its own.
template <>
struct FieldTraits<std::vector<bool>> {
    static void Read(const Json& j, std::vector<bool>& v, ReadContext& c, const JsonPath& p);
    static Json Write(const std::vector<bool>& v) { return Json(v); }
    static void Copy(const std::vector<bool>& s, std::vector<bool>& d, const RefRemap&) { d = s; }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static void Read(const Json& j, std::array<T, N>& v, ReadContext& c, const JsonPath& p) {
        if (!j.is_array() || j.size() != N) {
            throw LoadError(
                p, "expected an array of " + std::to_string(N) + " values, got " + JsonKind(j));
        }
        for (size_t i = 0; i < N; ++i) {
            FieldTraits<T>::Read(j[i], v[i], c, p.Index(static_cast<int>(i)));
        }
    }
    static Json Write(const std::array<T, N>& v) {
        Json a = Json::array();
        for (const T& e : v) {
            a.push_back(FieldTraits<T>::Write(e));
        }
        return a;
    }
    static void Copy(const std::array<T, N>& s, std::array<T, N>& d, const RefRemap& r) {
        for (size_t i = 0; i < N; ++i) {
            FieldTraits<T>::Copy(s[i], d[i], r);
        }
    }
};

// Assets (clips, sounds, textures...) are named in content and resolved by
// their type's registry: T::LoadAsset(name, error) -> Ref<T>.
class Asset;
template <class T>
concept AssetType = std::derived_from<T, Asset> && requires(std::string_view n, std::string& err) {
    { T::LoadAsset(n, err) } -> std::convertible_to<Ref<T>>;
};

// Path of an object or component for messages and bot checks.
Json DescribeRef(const Object* o);

template <class T>
requires std::derived_from<T, Object>
struct FieldTraits<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, ReadContext& c, const JsonPath& p) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if constexpr (AssetType<T>) {
            if (!j.is_string()) {
                ThrowType(p, "an asset name", j);
            }
            std::string err;
            v = T::LoadAsset(j.get<std::string>(), err);
            if (!v) {
                throw LoadError(
                    p, err.empty() ? "unknown asset \"" + j.get<std::string>() + "\"" : err);
            }
        } else {
            c.DeferRef(j, p, [&v](Object* target) { return Assign(target, v); });
        }
    }
    static Json Write(const Ref<T>& v) { return DescribeRef(v.Get()); }
    static void Copy(const Ref<T>& s, Ref<T>& d, const RefRemap& r) { d = Ref<T>(r.Map(s.Get())); }

    // A game object given where a component is wanted stands for that
    // object's component of the wanted type.
    static std::string Assign(Object* target, Ref<T>& v);
};

// A whole record or component's reflected fields as JSON (bot checks, inspector).
Json FieldsToJson(const TypeInfo& type, const void* self);
// Reads every key of a JSON object as a field of the type, except those listed.
void ReadFields(const TypeInfo& type, void* self, const Json& j, ReadContext& c, const JsonPath& p,
                std::initializer_list<std::string_view> skip = {});

template <class T>
requires(Reflected<T> && !std::derived_from<T, Object>) struct FieldTraits<T> {
    static void Read(const Json& j, T& v, ReadContext& c, const JsonPath& p) {
        if (!j.is_object()) {
            ThrowType(p, "an object", j);
        }
        ReadFields(TypeOf<T>(), &v, j, c, p);
    }
    static Json Write(const T& v) { return FieldsToJson(TypeOf<T>(), &v); }
    static void Copy(const T& s, T& d, const RefRemap& r) {
        for (const FieldInfo* f : TypeOf<T>().AllFields()) {
            f->copy(&s, &d, r);
        }
    }
};

// ---------------------------------------------------------------------------
// Binding operation arguments

std::string ArgError(size_t index, const char* expected, const Value& got);

template <class A>
struct ArgBinder;

template <>
struct ArgBinder<int> {
    static std::optional<int> From(const Value& v) { return v.AsInt(); }
    static constexpr const char* kName = "an integer";
};
template <>
struct ArgBinder<float> {
    static std::optional<float> From(const Value& v) { return v.AsFloat(); }
    static constexpr const char* kName = "a number";
};
template <>
struct ArgBinder<bool> {
    static std::optional<bool> From(const Value& v) { return v.AsBool(); }
    static constexpr const char* kName = "a boolean";
};
template <>
struct ArgBinder<std::string> {
    static std::optional<std::string> From(const Value& v) { return v.AsString(); }
    static constexpr const char* kName = "a string";
};
template <>
struct ArgBinder<Vector3> {
    static std::optional<Vector3> From(const Value& v) { return v.AsVector3(); }
    static constexpr const char* kName = "a vector";
};

Object* ArgObjectTarget(const Value& v);

template <class T>
requires std::derived_from<T, Object>
struct ArgBinder<T*> {
    static std::optional<T*> From(const Value& v);
    static constexpr const char* kName = "an object reference";
};
template <class T>
requires std::derived_from<T, Object>
struct ArgBinder<Ref<T>> {
    static std::optional<Ref<T>> From(const Value& v) {
        auto p = ArgBinder<T*>::From(v);
        if (!p) {
            return std::nullopt;
        }
        return Ref<T>(*p);
    }
    static constexpr const char* kName = "an object reference";
};

template <class T>
T& SelfAs(void* self) {
    if constexpr (std::derived_from<T, Object>) {
        return static_cast<T&>(*static_cast<Object*>(self));
    } else {
        return *static_cast<T*>(self);
    }
}
template <class T>
const T& SelfAs(const void* self) {
    return SelfAs<T>(const_cast<void*>(self));
}

template <class T>
class TypeBuilder {
public:
    using Owner = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    requires Readable<M> TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* self, const Json& j, ReadContext& c, const JsonPath& p) {
            FieldTraits<M>::Read(j, SelfAs<T>(self).*member, c, p);
        };
        f.write = [member](const void* self) {
            return Json(FieldTraits<M>::Write(SelfAs<T>(self).*member));
        };
        f.copy = [member](const void* src, void* dst, const RefRemap& r) {
            FieldTraits<M>::Copy(SelfAs<T>(src).*member, SelfAs<T>(dst).*member, r);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field behind a getter and setter (enabled, tag...).
    template <class M>
    requires Readable<M> TypeBuilder& Property(std::string name, M (T::*get)() const,
                                               void (T::*set)(M)) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [set](void* self, const Json& j, ReadContext& c, const JsonPath& p) {
            M value{};
            FieldTraits<M>::Read(j, value, c, p);
            (SelfAs<T>(self).*set)(value);
        };
        f.write = [get](const void* self) {
            return Json(FieldTraits<M>::Write((SelfAs<T>(self).*get)()));
        };
        f.copy = [get, set](const void* src, void* dst, const RefRemap& r) {
            M value{};
            FieldTraits<M>::Copy((SelfAs<T>(src).*get)(), value, r);
            (SelfAs<T>(dst).*set)(value);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An operation that scene listeners, Invoke-by-name and bot scripts may call.
    template <class C, class R, class... A>
    requires std::derived_from<T, C> TypeBuilder& Op(std::string name, R (C::*fn)(A...)) {
        return AddOp(std::move(name), fn, false);
    }
    // A handler that SendMessage(name, arg) reaches.
    template <class C, class R, class... A>
    requires std::derived_from<T, C> TypeBuilder& Message(std::string name, R (C::*fn)(A...)) {
        return AddOp(std::move(name), fn, true);
    }

private:
    template <class C, class R, class... A>
    TypeBuilder& AddOp(std::string name, R (C::*fn)(A...), bool message) {
        static_assert(sizeof...(A) <= 3, "scene-callable operations take at most three arguments");
        OpInfo op;
        op.name = std::move(name);
        op.arity = sizeof...(A);
        op.message = message;
        op.call = [fn](void* self, std::span<const Value> args) -> std::string {
            return CallWith<C, R, A...>(SelfAs<T>(self), fn, args, std::index_sequence_for<A...>{});
        };
        info_.ops.push_back(std::move(op));
        return *this;
    }

    template <class C, class R, class... A, size_t... I>
    static std::string CallWith(T& self, R (C::*fn)(A...), std::span<const Value> args,
                                std::index_sequence<I...>) {
        if (args.size() < sizeof...(A)) {
            return "takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                   std::to_string(args.size());
        }
        std::tuple<std::optional<std::decay_t<A>>...> bound{
            ArgBinder<std::decay_t<A>>::From(args[I])...};
        std::string error;
        ((std::get<I>(bound)
              ? void()
              : void(error = error.empty() ? ArgError(I, ArgBinder<std::decay_t<A>>::kName, args[I])
                                           : error)),
         ...);
        if (!error.empty()) {
            return error;
        }
        (static_cast<C&>(self).*fn)(std::move(*std::get<I>(bound))...);
        return {};
    }

    TypeInfo& info_;
};

namespace detail {
template <class T>
CallbackMask CallbacksOf();
template <class T>
void FillObjectInfo(TypeInfo& info);
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = std::string(T::TypeName);
        if constexpr (std::derived_from<T, Object>) {
            detail::FillObjectInfo<T>(i);
        }
        TypeBuilder<T> builder(i);
        T::Reflect(builder);
        return i;
    }();
    return info;
}

}  // namespace tf

// Inside a component class: its type name, the base whose fields it extends
// and the declaration of its Reflect function.
#define TF_COMPONENT(Type, BaseType)                    \
    static constexpr std::string_view TypeName = #Type; \
    using ReflectBase = BaseType;                       \
    static void Reflect(::tf::TypeBuilder<Type>& t);

// Inside a plain record (mission entry, skill entry...).
#define TF_RECORD(Type)                                 \
    static constexpr std::string_view TypeName = #Type; \
    static void Reflect(::tf::TypeBuilder<Type>& t);

#define TF_CONCAT_INNER(a, b) a##b
#define TF_CONCAT(a, b) TF_CONCAT_INNER(a, b)

// In the .cpp of a component or record: adds it to the registry by name.
#define TF_REGISTER(Type)                                            \
    namespace {                                                      \
    [[maybe_unused]] const bool TF_CONCAT(tfRegistered_, __LINE__) = \
        (::tf::TypeRegistry::Add(::tf::TypeOf<Type>()), true);       \
    }

#define TF_REGISTER_RECORD(Type) TF_REGISTER(Type)

// Names for an enumeration's values, in order, so scene files can spell them.
#define TF_ENUM_NAMES(Enum, ...)                                   \
    inline std::span<const std::string_view> TfEnumNames(Enum) {   \
        static constexpr std::string_view names[] = {__VA_ARGS__}; \
        return names;                                              \
    }
