#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

class Camera;

// Renders a camera into an off-screen picture several times the screen's
// size and writes it as a PNG, when K goes down or TakeHiResShot asks.
//
// A request whose file cannot be written is dropped, not retried: a retry
// would render a picture of up to a hundred megabytes every frame until the
// folder appears. The write error itself goes to the log through the engine.
// Without any GL context the request is dropped too, with a warning.
class ScreenShotUpdate : public Behaviour {
public:
    TF_COMPONENT(ScreenShotUpdate, Behaviour)

    ScreenShotUpdate();

    int scale = 1;      // multiplies both dimensions
    int resWidth = 0;   // the screen's width x 4 when made
    int resHeight = 0;  // the screen's height x 4 when made
    Ref<Camera> myCamera;
    bool takeHiResShot = false;
    std::string lastScreenshot;
    std::string path;  // folder of the pictures; empty: "screenshots" in the data folder

    static constexpr int kScreenMultiple = 4;
    static constexpr int64_t kMaxSide = 16384;  // the largest render target side

    // Asks for a shot in the next frame.
    void TakeHiResShot();
    // "<folder>/screen_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png", also kept in lastScreenshot.
    std::string ScreenShotName(int width, int height);

    void Start() override;
    void Update() override;

private:
    void TakeShot();
    std::string Folder() const;
};

}  // namespace tf
