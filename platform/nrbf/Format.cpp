/*
 * Turns type bytes into names for error messages by using the byte as a table index; bytes past
 * the table's end give "unknown".
 */
#include "nrbf/Format.h"

#include <array>

namespace tf::nrbf {

// Type 7 gives "PrimitiveArray"; 8 and above are past the table.
std::string_view BinaryTypeName(uint8_t type) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "Primitive", "String",      "Object",      "SystemClass",
        "Class",     "ObjectArray", "StringArray", "PrimitiveArray"};
    return type < kNames.size() ? kNames[type] : "unknown";
}

std::string_view PrimitiveTypeName(uint8_t type) {
    // Value 4 is unused by the format.
    static constexpr std::array<std::string_view, 19> kNames = {
        "unknown", "Boolean", "Byte",   "Char",  "unknown", "Decimal",  "Double",
        "Int16",   "Int32",   "Int64",  "SByte", "Single",  "TimeSpan", "DateTime",
        "UInt16",  "UInt32",  "UInt64", "Null",  "String"};
    return type < kNames.size() ? kNames[type] : "unknown";
}

}  // namespace tf::nrbf
