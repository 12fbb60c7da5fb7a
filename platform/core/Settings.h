#pragma once

#include <string>
#include <string_view>

#include "core/JsonPath.h"

namespace tf {

// The game's settings, content/settings.json: links, the store-page prefix,
// SDK keys and ad unit identifiers — everything the code must not spell as a
// literal. Values are addressed by dotted paths ("ads.sdkKey"). A missing or
// unreadable file logs once and reads as empty.
class Settings {
public:
    static std::string GetString(std::string_view path, std::string_view fallback = "");
    static double GetNumber(std::string_view path, double fallback = 0);
    static bool GetBool(std::string_view path, bool fallback = false);
    static bool Has(std::string_view path);
    // The whole document (for tools and tests).
    static const Json& All();
    // Forgets the cached file (after Content::SetRoot, in tests).
    static void Reload();
    // Replaces one value for this run (tests, command line).
    static void Override(std::string_view path, Json value);
};

}  // namespace tf
