#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/JsonPath.h"

namespace tf::anim {

// Small checked readers for the clip and state-machine files: every mistake
// is a LoadError that names the JSON path.
void RequireObject(const Json& j, const JsonPath& p);
void RequireArray(const Json& j, const JsonPath& p);
// Rejects keys outside the list, so a misspelt key does not pass unnoticed.
void OnlyKeys(const Json& j, const JsonPath& p, std::initializer_list<std::string_view> keys);
bool Has(const Json& j, std::string_view key);
float Number(const Json& j, std::string_view key, const JsonPath& p, float fallback);
float RequireNumber(const Json& j, std::string_view key, const JsonPath& p);
int Integer(const Json& j, std::string_view key, const JsonPath& p, int fallback);
bool Bool(const Json& j, std::string_view key, const JsonPath& p, bool fallback);
std::string String(const Json& j, std::string_view key, const JsonPath& p,
                   std::string_view fallback);
std::string RequireString(const Json& j, std::string_view key, const JsonPath& p);
// A number value itself (array elements).
float AsNumber(const Json& j, const JsonPath& p);

}  // namespace tf::anim
