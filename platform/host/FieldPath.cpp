/*
 * Turns path text into a list of names and indices, follows that list through a JSON value, and
 * compares a value with an expected one. Parse puts a name first, which field() and Walk rely on.
 * JsonContains tests array elements with JsonEquals, which recurses into arrays and objects and
 * hands number pairs with a float to NumbersClose.
 */
#include "host/FieldPath.h"

#include <algorithm>
#include <cmath>

namespace tf {

std::optional<FieldPath> FieldPath::Parse(std::string_view text, std::string& error) {
    FieldPath path;
    path.text_ = std::string(text);
    size_t i = 0;
    // Stops on the next '.', '[' or ']' without consuming it, so the loop below can choose by it.
    // An empty name fails: "a..b" is refused at character 3.
    auto readName = [&]() -> bool {
        size_t start = i;
        while (i < text.size() && text[i] != '.' && text[i] != '[' && text[i] != ']') {
            ++i;
        }
        if (i == start) {
            error = "expected a name at character " + std::to_string(start + 1) + " of \"" +
                    std::string(text) + "\"";
            return false;
        }
        path.parts_.emplace_back(std::string(text.substr(start, i - start)));
        return true;
    };
    if (!readName()) {
        return std::nullopt;
    }
    while (i < text.size()) {
        if (text[i] == '.') {
            ++i;
            if (!readName()) {
                return std::nullopt;
            }
        } else if (text[i] == '[') {
            size_t start = ++i;
            // Nine digits at most, so the largest index, 999999999, fits stoul's result; a tenth
            // digit fails the ']' test below.
            while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 9) {
                ++i;
            }
            if (i == start || i >= text.size() || text[i] != ']') {
                error = "expected an index and ']' at character " + std::to_string(start + 1) +
                        " of \"" + std::string(text) + "\"";
                return std::nullopt;
            }
            path.parts_.emplace_back(
                static_cast<size_t>(std::stoul(std::string(text.substr(start, i - start)))));
            ++i;
        } else {
            // Only '.', '[' or the end may follow a part: "a[0]b" is refused at character 5.
            error = "unexpected '" + std::string(1, text[i]) + "' at character " +
                    std::to_string(i + 1) + " of \"" + std::string(text) + "\"";
            return std::nullopt;
        }
    }
    return path;
}

// The result points into fieldValue and must not outlive it; a path of one name gives fieldValue
// itself.
const Json* FieldPath::Walk(const Json& fieldValue, std::string& error) const {
    const Json* at = &fieldValue;
    std::string walked = field();
    for (size_t k = 1; k < parts_.size(); ++k) {
        if (const auto* key = std::get_if<std::string>(&parts_[k])) {
            if (!at->is_object() || !at->contains(*key)) {
                error = walked + " has no member \"" + *key + "\" (it is " + at->dump() + ")";
                return nullptr;
            }
            at = &(*at)[*key];
            walked += "." + *key;
        } else {
            size_t index = std::get<size_t>(parts_[k]);
            if (!at->is_array() || index >= at->size()) {
                error = walked + " has no element [" + std::to_string(index) + "] (it is " +
                        at->dump() + ")";
                return nullptr;
            }
            at = &(*at)[index];
            walked += "[" + std::to_string(index) + "]";
        }
    }
    return at;
}

bool NumbersClose(double a, double b) {
    // The floor of 1 keeps the tolerance from shrinking to nothing near zero: 0 and 0.00005 are
    // close. At 20000 about 2 is allowed, so 20001 is close and 20003 is not.
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-4 * scale;
}

bool JsonEquals(const Json& seen, const Json& expected) {
    if (seen.is_number() && expected.is_number()) {
        // One float is enough to leave the exact comparison: 20000 and 20001 differ as integers,
        // but 20000.0 and 20001 match.
        if (!seen.is_number_float() && !expected.is_number_float()) {
            return seen == expected;
        }
        return NumbersClose(seen.get<double>(), expected.get<double>());
    }
    if (seen.is_array() && expected.is_array()) {
        if (seen.size() != expected.size()) {
            return false;
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            if (!JsonEquals(seen[i], expected[i])) {
                return false;
            }
        }
        return true;
    }
    if (seen.is_object() && expected.is_object()) {
        // With equal sizes, finding each expected key in seen also rules out extra members.
        if (seen.size() != expected.size()) {
            return false;
        }
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!seen.contains(it.key()) || !JsonEquals(seen[it.key()], it.value())) {
                return false;
            }
        }
        return true;
    }
    return seen == expected;
}

bool JsonContains(const Json& seen, const Json& expected) {
    // Substring search, so an empty expected text is found in any string.
    if (seen.is_string() && expected.is_string()) {
        return seen.get_ref<const std::string&>().find(expected.get_ref<const std::string&>()) !=
               std::string::npos;
    }
    // Looks at direct elements only, not inside nested arrays.
    if (seen.is_array()) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const Json& e) { return JsonEquals(e, expected); });
    }
    return false;
}

}  // namespace tf
