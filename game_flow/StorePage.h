#pragma once

#include <string>

#include "core/Settings.h"

namespace tf {

// This game's page in the app store: the configured store prefix followed by
// the application identifier (both settings). The rate buttons open it.
inline std::string StorePageUrl() {
    return Settings::GetString("links.storePrefix") + Settings::GetString("application.identifier");
}

}  // namespace tf
