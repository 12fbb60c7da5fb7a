/*
 * Supplies the wording for JSON error messages: str turns a chain of path links into text, and
 * JsonKind names a value's type.
 */
#include "core/JsonPath.h"

#include <vector>

namespace tf {

std::string JsonPath::str() const {
    // Links point from leaf to root, so they are gathered first and written in reverse. The root
    // has neither index nor key and adds nothing after "$".
    std::vector<const JsonPath*> chain;
    for (const JsonPath* p = this; p; p = p->parent_) {
        chain.push_back(p);
    }
    std::string out = "$";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonPath* p = *it;
        if (p->index_ >= 0) {
            out += '[' + std::to_string(p->index_) + ']';
        } else if (!p->key_.empty()) {
            out += '.';
            out += p->key_;
        }
    }
    return out;
}

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        // The parser stores 2 as unsigned, -2 as signed and 2.0 as float, so only the last reads
        // as "a number".
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

}  // namespace tf
