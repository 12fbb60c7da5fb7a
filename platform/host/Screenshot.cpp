/*
 * Saves the captured screen as a PNG and makes up the timestamped name for the hotkey's file.
 * Failures to capture or to write come back as text, and an empty string means saved.
 */
#include "host/Screenshot.h"

#include <chrono>
#include <ctime>
#include <string_view>

#include "core/Gui.h"
#include "core/Log.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "render/ScreenCapture.h"

namespace tf {

std::string SaveScreenshot(const std::filesystem::path& file) {
    std::string error;
    auto image = CaptureScreen(error);
    if (!image) {
        return "screenshot " + file.string() + ": " + error;
    }
    std::vector<uint8_t> png = image->EncodeToPNG();
    // Not read afterwards: this overload keeps create_directories from throwing, and a folder that
    // could not be made shows up as a failed write below.
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string writeError;
    if (!WriteFileAtomic(file,
                         std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                         &writeError)) {
        return "screenshot " + file.string() + ": " + writeError;
    }
    Log::Info("host: screenshot " + file.string() + " (" + std::to_string(image->width) + "x" +
              std::to_string(image->height) + ")");
    return {};
}

std::string LocalTimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // Takes 19 characters and the terminator, which fit in the 32.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return stamp;
}

std::filesystem::path HotkeyScreenshotPath() {
    // Two shots at the same size within one second get the same name, and the later replaces the
    // earlier.
    std::string name = "screen_" + std::to_string(Screen::width) + "x" +
                       std::to_string(Screen::height) + "_" + LocalTimeStamp() + ".png";
    return DataFolder::Path() / "screenshots" / name;
}

}  // namespace tf
