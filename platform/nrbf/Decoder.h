#pragma once

#include <string>
#include <string_view>

#include "nrbf/ClassRecord.h"

namespace tf::nrbf {

// Reads a stream whose root is one object of a class with Int32 / Boolean
// members and single-dimension Int32 / Boolean array members, as a .NET
// BinaryFormatter writes it. Records may come in any order the format allows
// (arrays before or after the class, libraries between member values, runs of
// nulls). Anything else is an error, never a crash: unknown or unsupported
// records and member types, truncation, lengths beyond the data, duplicate,
// dangling, shared or unused ids, bytes after the message end, a root that is
// not the class. Errors read "nrbf: record 3 at byte 57: ...", counting the
// header as record 0 and each member value as a record of its own.
// If `libraryName` is given it receives the name of the class's library.
Result<ClassRecord> Decode(std::string_view bytes, std::string* libraryName = nullptr);

}  // namespace tf::nrbf
