#pragma once

#include <filesystem>
#include <string>

namespace tf {

// Saves the picture the game shows to a PNG file. Returns "" or why it could
// not. Until the game has a renderer this only logs that the picture was
// skipped.
std::string SaveScreenshot(const std::filesystem::path& file);

}  // namespace tf
