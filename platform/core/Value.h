#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/Math.h"
#include "core/Object.h"

namespace tf {

// An argument of a scene-callable operation or a message: nothing, a number,
// a flag, a text, a reference to an object or component, or a vector (a
// hit's direction, say).
class Value {
public:
    using Storage =
        std::variant<std::monostate, int, float, bool, std::string, Ref<Object>, Vector3>;

    Value() = default;
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Ref<Object> v) : v_(std::move(v)) {}
    Value(Vector3 v) : v_(v) {}
    template <class T>
    requires std::derived_from<T, Object> Value(T* v) : v_(Ref<Object>(v)) {}
    template <class T>
    requires std::derived_from<T, Object> Value(const Ref<T>& v) : v_(Ref<Object>(v)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& Raw() const { return v_; }

    // Lenient conversions used when binding to a parameter: numbers convert
    // between int and float (a float only to an int when it is whole).
    std::optional<int> AsInt() const;
    std::optional<float> AsFloat() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsString() const;
    Ref<Object> AsObject() const;
    std::optional<Vector3> AsVector3() const;
    std::string Describe() const;

private:
    Storage v_;
};

}  // namespace tf
