#pragma once

// What every JSON fuzz target does first: the log kept quiet, and the bytes
// read as a JSON document with the loader's own limits (false: not JSON).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Core.h"
#include "scene/SceneLoader.h"

namespace tf::fuzz {

inline bool ParseInput(const uint8_t* data, size_t size, Json& doc) {
    static bool quiet = (Log::SetStderr(false), true);
    (void)quiet;
    std::string error;
    return SceneLoader::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json",
                              doc, error);
}

}  // namespace tf::fuzz
