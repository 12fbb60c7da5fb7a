#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/JsonPath.h"

namespace tf {

// A way into a reflected field's value as bot scripts spell it:
// "health", "quests[2].killTarget", "offsets[0][1]". The first part names the
// field; the rest walks the field's JSON by key and index.
class FieldPath {
public:
    using Part = std::variant<std::string, size_t>;

    // nullopt with the reason in error when the text is not a field path.
    static std::optional<FieldPath> Parse(std::string_view text, std::string& error);

    const std::string& field() const { return std::get<std::string>(parts_.front()); }
    // Walks the field's JSON past its name. nullptr when a key or index is
    // missing, with what was missing in error.
    const Json* Walk(const Json& fieldValue, std::string& error) const;
    const std::string& text() const { return text_; }

private:
    std::vector<Part> parts_;
    std::string text_;
};

// Comparisons of a seen value with a script's expectation. Numbers compare by
// value (integers exactly, otherwise within 1e-4, relative above magnitude
// 1), inside arrays and objects too; everything else compares as JSON.
bool NumbersClose(double a, double b);
bool JsonEquals(const Json& seen, const Json& expected);
// A string holding the text, or an array holding an equal element.
bool JsonContains(const Json& seen, const Json& expected);

}  // namespace tf
