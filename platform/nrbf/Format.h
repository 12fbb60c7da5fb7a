#pragma once

#include <cstdint>
#include <string_view>

// Numeric values of the .NET Remoting Binary Format (MS-NRBF) that this
// module reads and writes. Only the part of the format a .NET BinaryFormatter
// uses for a plain class of primitives and primitive arrays is modelled.
namespace tf::nrbf {

// RecordTypeEnumeration: the first byte of every record.
namespace record {
constexpr uint8_t kSerializedStreamHeader = 0;
constexpr uint8_t kClassWithMembersAndTypes = 5;
constexpr uint8_t kMemberReference = 9;
constexpr uint8_t kObjectNull = 10;
constexpr uint8_t kMessageEnd = 11;
constexpr uint8_t kBinaryLibrary = 12;
constexpr uint8_t kObjectNullMultiple256 = 13;
constexpr uint8_t kObjectNullMultiple = 14;
constexpr uint8_t kArraySinglePrimitive = 15;
}  // namespace record

// BinaryTypeEnumeration: the kind of a class member.
namespace binary {
constexpr uint8_t kPrimitive = 0;
constexpr uint8_t kString = 1;
constexpr uint8_t kObject = 2;
constexpr uint8_t kSystemClass = 3;
constexpr uint8_t kClass = 4;
constexpr uint8_t kObjectArray = 5;
constexpr uint8_t kStringArray = 6;
constexpr uint8_t kPrimitiveArray = 7;
}  // namespace binary

// PrimitiveTypeEnumeration: the type of a primitive value or array element.
namespace primitive {
constexpr uint8_t kBoolean = 1;
constexpr uint8_t kInt32 = 8;
}  // namespace primitive

// Names for messages: "Int64", "String", ...; "unknown" for values the
// format does not define.
std::string_view BinaryTypeName(uint8_t type);
std::string_view PrimitiveTypeName(uint8_t type);

}  // namespace tf::nrbf
