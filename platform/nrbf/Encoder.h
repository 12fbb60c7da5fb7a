#pragma once

#include <string>

#include "nrbf/ClassRecord.h"

namespace tf::nrbf {

// The bytes a .NET BinaryFormatter writes for `object` as the root of a
// stream, with its class defined in the library `libraryName` (for example
// "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"):
// the stream header, the library, the class record with its member types and
// values (arrays by reference), then each non-null array in member order,
// then the message end. Object ids follow the writer's counter: 1 for the
// object, 2 for the library, 3, 4, ... for the arrays.
// Strings and arrays must be shorter than 2^31 bytes / elements.
std::string Encode(const ClassRecord& object, const std::string& libraryName);

}  // namespace tf::nrbf
