#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tf {

using Json = nlohmann::json;

// Where a value sits in a JSON document, kept as a chain on the stack so
// that readers only build the text when they report an error: "$.objects[2].name".
class JsonPath {
public:
    JsonPath() = default;
    JsonPath Key(std::string_view key) const { return JsonPath(this, key, -1); }
    JsonPath Index(int index) const { return JsonPath(this, {}, index); }
    std::string str() const;

private:
    JsonPath(const JsonPath* parent, std::string_view key, int index)
        : parent_(parent), key_(key), index_(index) {}
    const JsonPath* parent_ = nullptr;
    std::string_view key_;
    int index_ = -1;
};

// A content file that cannot be used: the message names the JSON path; the
// loader adds the file name.
class LoadError : public std::runtime_error {
public:
    LoadError(const JsonPath& path, const std::string& message)
        : std::runtime_error(path.str() + ": " + message), path_(path.str()) {}
    LoadError(std::string path, const std::string& message)
        : std::runtime_error(path + ": " + message), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A short description of a JSON value's kind for error messages.
std::string JsonKind(const Json& j);

}  // namespace tf
