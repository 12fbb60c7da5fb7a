/*
 * Typed reads of a variant that return an empty result when the held type does not fit. Only int
 * and float convert into each other; the other readers need an exact type match. Describe turns
 * whatever is held into text.
 */
#include "core/Value.h"

#include <cmath>

namespace tf {

std::optional<int> Value::AsInt() const {
    if (auto* i = std::get_if<int>(&v_)) {
        return *i;
    }
    if (auto* f = std::get_if<float>(&v_)) {
        // Accepts whole floats only: 3.0 gives 3, while 2.5 and NaN fail the floor test. The limit
        // sits below the int maximum of 2147483647, because casting an out-of-range float is
        // undefined; it also rejects infinity.
        if (std::floor(*f) == *f && std::fabs(*f) < 2.1e9f) {
            return static_cast<int>(*f);
        }
    }
    return std::nullopt;
}

std::optional<float> Value::AsFloat() const {
    if (auto* f = std::get_if<float>(&v_)) {
        return *f;
    }
    if (auto* i = std::get_if<int>(&v_)) {
        // Large ints may round, since a float holds whole numbers exactly only up to 16777216.
        return static_cast<float>(*i);
    }
    return std::nullopt;
}

std::optional<bool> Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) {
        return *b;
    }
    return std::nullopt;
}

std::optional<std::string> Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&v_)) {
        return *s;
    }
    return std::nullopt;
}

Ref<Object> Value::AsObject() const {
    if (auto* r = std::get_if<Ref<Object>>(&v_)) {
        return *r;
    }
    return nullptr;
}

std::optional<Vector3> Value::AsVector3() const {
    if (auto* v = std::get_if<Vector3>(&v_)) {
        return *v;
    }
    return std::nullopt;
}

std::string Value::Describe() const {
    // One overload per held type; std::to_string prints floats with six decimals, so 1.5 reads
    // "1.500000".
    struct V {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return '"' + s + '"'; }
        std::string operator()(const Ref<Object>& r) const {
            return r ? r->DisplayName() : std::string("null");
        }
        std::string operator()(const Vector3& v) const {
            return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " +
                   std::to_string(v.z) + ")";
        }
    };
    return std::visit(V{}, v_);
}

}  // namespace tf
