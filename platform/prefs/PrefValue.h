#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace tf {

// One stored preference. The alternative held is the value's type: a read
// asking for another type gets the caller's default instead.
using PrefValue = std::variant<int, float, std::string>;

// Hashes std::string and std::string_view alike, so the map can be searched
// with a string_view key without building a std::string.
struct PrefKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace tf
