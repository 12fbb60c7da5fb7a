/*
 * Turns parsed JSON into plain C++ values, throwing LoadError with the path of whatever is wrong.
 * The Require and OnlyKeys checks look at a value's shape; the keyed readers look up a key, extend
 * the path with it and convert the value. AsNumber is the shared step behind Number, RequireNumber
 * and Integer, so its range limit holds for all three.
 */
#include "anim/DataReader.h"

#include <algorithm>
#include <cmath>

namespace tf::anim {

void RequireObject(const Json& j, const JsonPath& p) {
    if (!j.is_object()) {
        throw LoadError(p, "expected an object, got " + JsonKind(j));
    }
}

void RequireArray(const Json& j, const JsonPath& p) {
    if (!j.is_array()) {
        throw LoadError(p, "expected an array, got " + JsonKind(j));
    }
}

void OnlyKeys(const Json& j, const JsonPath& p, std::initializer_list<std::string_view> keys) {
    // An unknown key is reported under its own path, not the object's, so the message points at
    // the misspelt entry.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            throw LoadError(p.Key(it.key()), "unknown key \"" + it.key() + "\"");
        }
    }
}

bool Has(const Json& j, std::string_view key) {
    return j.contains(std::string(key));
}

float AsNumber(const Json& j, const JsonPath& p) {
    if (!j.is_number()) {
        throw LoadError(p, "expected a number, got " + JsonKind(j));
    }
    double d = j.get<double>();
    // Checked as a double, before narrowing. The 1e9 limit also keeps Integer's cast in range,
    // since an int holds up to 2147483647.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) {
        throw LoadError(p, "number out of range");
    }
    return static_cast<float>(d);
}

float Number(const Json& j, std::string_view key, const JsonPath& p, float fallback) {
    auto it = j.find(std::string(key));
    // The fallback covers a missing key only. A key that is there with the wrong type, null
    // included, still throws.
    return it == j.end() ? fallback : AsNumber(*it, p.Key(key));
}

float RequireNumber(const Json& j, std::string_view key, const JsonPath& p) {
    if (!Has(j, key)) {
        throw LoadError(p, "missing \"" + std::string(key) + "\"");
    }
    return Number(j, key, p, 0);
}

int Integer(const Json& j, std::string_view key, const JsonPath& p, int fallback) {
    auto it = j.find(std::string(key));
    if (it == j.end()) {
        return fallback;
    }
    float v = AsNumber(*it, p.Key(key));
    // 3.0 passes as 3, while 3.5 throws instead of being cut to 3.
    if (v != std::floor(v)) {
        throw LoadError(p.Key(key), "expected a whole number");
    }
    return static_cast<int>(v);
}

bool Bool(const Json& j, std::string_view key, const JsonPath& p, bool fallback) {
    auto it = j.find(std::string(key));
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        throw LoadError(p.Key(key), "expected a boolean, got " + JsonKind(*it));
    }
    return it->get<bool>();
}

std::string String(const Json& j, std::string_view key, const JsonPath& p,
                   std::string_view fallback) {
    auto it = j.find(std::string(key));
    if (it == j.end()) {
        return std::string(fallback);
    }
    if (!it->is_string()) {
        throw LoadError(p.Key(key), "expected a string, got " + JsonKind(*it));
    }
    return it->get<std::string>();
}

std::string RequireString(const Json& j, std::string_view key, const JsonPath& p) {
    if (!Has(j, key)) {
        throw LoadError(p, "missing \"" + std::string(key) + "\"");
    }
    // The "" fallback is never used for a missing key, which has thrown above, so an empty result
    // here means the file itself holds an empty string.
    std::string s = String(j, key, p, "");
    if (s.empty()) {
        throw LoadError(p.Key(key), "must not be empty");
    }
    return s;
}

}  // namespace tf::anim
