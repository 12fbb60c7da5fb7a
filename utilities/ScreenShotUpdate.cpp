#include "utilities/ScreenShotUpdate.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/RenderTexture.h"
#include "render/Texture2D.h"

namespace tf {

void ScreenShotUpdate::Reflect(TypeBuilder<ScreenShotUpdate>& t) {
    TF_FIELD(t, scale);
    TF_FIELD(t, resWidth);
    TF_FIELD(t, resHeight);
    TF_FIELD(t, myCamera);
    TF_FIELD(t, takeHiResShot);
    TF_FIELD(t, lastScreenshot);
    TF_FIELD(t, path);
    t.Op("TakeHiResShot", &ScreenShotUpdate::TakeHiResShot);
    t.Op("ScreenShotName", &ScreenShotUpdate::ScreenShotName);
}
TF_REGISTER(ScreenShotUpdate)

ScreenShotUpdate::ScreenShotUpdate()
    : resWidth(Screen::width * kScreenMultiple), resHeight(Screen::height * kScreenMultiple) {}

void ScreenShotUpdate::TakeHiResShot() {
    Log::Info("Taking Screenshot");
    takeHiResShot = true;
}

std::string ScreenShotUpdate::Folder() const {
    // Pictures stay inside the data folder: a scene's path names a folder
    // there (relative to it, or absolute within it); one that reaches out
    // falls back to "screenshots".
    const std::filesystem::path data = DataFolder::Path();
    std::filesystem::path sub =
        path.empty() ? std::filesystem::path("screenshots") : std::filesystem::path(path);
    if (sub.is_absolute()) {
        sub = sub.lexically_normal().lexically_relative(data.lexically_normal());
    }
    const bool inside =
        !sub.empty() && !sub.is_absolute() && !sub.has_root_name() &&
        path.find('\0') == std::string::npos &&
        std::none_of(sub.begin(), sub.end(), [](const auto& part) { return part == ".."; });
    if (!inside) {
        Log::Warning("ScreenShotUpdate: path \"" + path +
                     "\" is not inside the data folder; using \"screenshots\"");
        sub = "screenshots";
    }
    return (data / sub).lexically_normal().string();
}

namespace {
// True unless a folder on the way from the data folder is a link, which
// could lead the picture out of the data folder.
bool NoLinkOnTheWay(const std::filesystem::path& folder, const std::filesystem::path& data) {
    std::error_code ec;
    const std::filesystem::path rel = folder.lexically_relative(data);
    std::filesystem::path at = data;
    for (const auto& part : rel) {
        at /= part;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) {
            return false;
        }
    }
    return true;
}
}  // namespace

std::string ScreenShotUpdate::ScreenShotName(int width, int height) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    lastScreenshot = Folder() + "/screen_" + std::to_string(width) + "x" + std::to_string(height) +
                     "_" + stamp + ".png";
    return lastScreenshot;
}

void ScreenShotUpdate::Start() {
    if (!myCamera) {
        myCamera = Camera::main();
    }
}

void ScreenShotUpdate::Update() {
    if (Input::GetKeyDown(KeyCode::K) || takeHiResShot) {
        TakeShot();
    }
}

void ScreenShotUpdate::TakeShot() {
    Camera* cam = myCamera.Get();
    if (!cam) {
        takeHiResShot = false;
        Log::Warning("ScreenShotUpdate: no camera to take the screenshot with");
        return;
    }
    // Wide enough that no field value overflows; pictures larger than any
    // render target are refused below.
    const int64_t wideWidth = int64_t{resWidth} * scale;
    const int64_t wideHeight = int64_t{resHeight} * scale;
    if (wideWidth <= 0 || wideHeight <= 0 || wideWidth > kMaxSide || wideHeight > kMaxSide) {
        takeHiResShot = false;
        Log::Warning("ScreenShotUpdate: no picture of " + std::to_string(wideWidth) + "x" +
                     std::to_string(wideHeight) + " pixels");
        return;
    }
    const int width = static_cast<int>(wideWidth);
    const int height = static_cast<int>(wideHeight);
    if (width <= 0 || height <= 0) {
        takeHiResShot = false;
        Log::Warning("ScreenShotUpdate: no picture of " + std::to_string(width) + "x" +
                     std::to_string(height) + " pixels");
        return;
    }

    // The target and the image live for this shot only.
    auto target = std::make_unique<RenderTexture>(width, height, 24);
    if (!target->Create()) {
        // No GL here: a black picture would only pretend to be a screenshot.
        takeHiResShot = false;
        Log::Warning("ScreenShotUpdate: no render target of " + std::to_string(width) + "x" +
                     std::to_string(height) + " pixels, screenshot skipped");
        return;
    }
    cam->targetTexture = target.get();
    Texture2D shot(width, height, TextureFormat::RGB24, false);
    cam->Render();
    RenderTexture::active = target.get();
    shot.ReadPixels(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    cam->targetTexture = nullptr;
    RenderTexture::active = nullptr;
    target.reset();

    std::vector<uint8_t> png = shot.EncodeToPNG();
    // Dropped before the write: a failed write is not retried (see the class).
    takeHiResShot = false;
    if (path.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(Folder(), ec);
    }
    if (!NoLinkOnTheWay(Folder(), DataFolder::Path())) {
        Log::Warning("ScreenShotUpdate: " + Folder() +
                     " is a link out of the data folder, screenshot skipped");
        return;
    }
    const std::string file = ScreenShotName(width, height);
    std::string error;
    if (!WriteFileAtomic(file,
                         std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                         &error)) {
        // Reported by the engine around this call; the rest of the shot is skipped.
        throw std::runtime_error(error);
    }
    Log::Info("Took screenshot to: " + file);
}

}  // namespace tf
