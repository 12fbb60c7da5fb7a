#pragma once

#include <filesystem>
#include <string>

namespace tf {

// Saves the picture the game shows (the 3D view and the UI over it) at the
// screen's size to a PNG file, replacing it atomically. Draws off-screen, so
// it works without a window too when an off-screen GL context can be made.
// Returns "" or why it could not.
std::string SaveScreenshot(const std::filesystem::path& file);

// The local time as files the game names after it spell it: yyyy-MM-dd_HH-mm-ss.
std::string LocalTimeStamp();

// The file F12 saves to: <data folder>/screenshots/screen_{w}x{h}_{local
// time yyyy-MM-dd_HH-mm-ss}.png at the screen's size.
std::filesystem::path HotkeyScreenshotPath();

}  // namespace tf
