/*
 * Drives ScreenShotUpdate from the request to the file on disk: the picture size taken from the
 * screen, the file name, the write on the next frame and the ways a request is refused. Each test
 * redirects the data folder to a temporary one, so paths can be compared exactly. A request is a
 * flag set by TakeHiResShot and served by the next engine frame, which is why Frame has to run
 * before the log, the flag or the disk is checked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <regex>

#include "core/Core.h"
#include "core/Log.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "render/Camera.h"
#include "utilities/ScreenShotUpdate.h"

using namespace tf;

namespace {

class ScreenShotUpdateTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetOverride(data.Path()); }
    // The screen size is static and outlives a test, so it is put back for the tests that follow.
    void TearDown() override {
        DataFolder::Reset();
        Screen::width = 1920;
        Screen::height = 1080;
    }

    TempFolder data{"screenshot"};
    Engine engine;
};

TEST_F(ScreenShotUpdateTest, PictureIsFourTimesTheScreenWhenMade) {
    struct Case {
        int screenW, screenH, w, h;
    };
    for (Case c : {Case{1920, 1080, 7680, 4320}, Case{320, 200, 1280, 800}}) {
        Screen::width = c.screenW;
        Screen::height = c.screenH;
        auto* shot = GameObject::Create("Shot")->AddComponent<ScreenShotUpdate>();
        // A size worked out later than creation would come from this 10 and fail the checks below.
        Screen::width = 10;  // later changes of the screen are not followed
        EXPECT_EQ(shot->resWidth, c.w);
        EXPECT_EQ(shot->resHeight, c.h);
        EXPECT_EQ(shot->scale, 1);
    }
}

TEST_F(ScreenShotUpdateTest, NameCarriesFolderSizeAndLocalTime) {
    auto* shot = GameObject::Create("Shot")->AddComponent<ScreenShotUpdate>();
    shot->path = "pictures";
    const std::regex format(R"(screen_640x360_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.png)");
    // Two names asked for within one second are the same file; a pair that
    // straddles a change of second is asked for again.
    std::string first = "a", second = "b";
    // The two names start out different so that the loop runs at least once; it ends when a pair
    // agrees or after three tries.
    for (int i = 0; i < 3 && first != second; ++i) {
        first = shot->ScreenShotName(640, 360);
        second = shot->ScreenShotName(640, 360);
    }
    EXPECT_TRUE(std::regex_match(std::filesystem::path(second).filename().string(), format))
        << second;
    EXPECT_EQ(std::filesystem::path(second).parent_path(), data.Path() / "pictures");
    EXPECT_EQ(first, second);
    // Asking for a name already records it in lastScreenshot, before any picture is taken.
    EXPECT_EQ(shot->lastScreenshot, second);

    shot->path.clear();
    const std::string fallback = shot->ScreenShotName(8, 4);
    const std::string folder = (data.Path() / "screenshots").string();
    // The final 20 is the start of the year, so the check does not depend on the exact time.
    EXPECT_TRUE(fallback.starts_with(folder + "/screen_8x4_20")) << fallback;
}

TEST_F(ScreenShotUpdateTest, RequestIsLoggedAndTakenTheNextFrame) {
    auto* cam = GameObject::Create("Main");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* shot = GameObject::Create("Shot")->AddComponent<ScreenShotUpdate>();
    shot->resWidth = 16;
    shot->resHeight = 8;
    // A 16 by 8 picture at scale 2 must be named 32x16, which shows that the scale multiplies both
    // sides.
    shot->scale = 2;
    // Nothing assigns myCamera here; after one frame it must hold the camera of the object tagged
    // MainCamera.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(shot->myCamera, cam->GetComponent<Camera>());

    LogCapture log;
    shot->TakeHiResShot();
    EXPECT_TRUE(log.Contains("Taking Screenshot"));
    EXPECT_TRUE(shot->takeHiResShot);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(shot->takeHiResShot);
    EXPECT_TRUE(log.Contains("Took screenshot to: " + shot->lastScreenshot));
    EXPECT_NE(shot->lastScreenshot.find("screen_32x16_"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot->lastScreenshot));
    // A render target left on the camera would keep it drawing into the picture's texture.
    EXPECT_EQ(cam->GetComponent<Camera>()->targetTexture, nullptr);
}

TEST_F(ScreenShotUpdateTest, FailedWriteIsLoggedByTheEngineAndNotRetried) {
    auto* cam = GameObject::Create("Main");
    auto* shot = GameObject::Create("Shot")->AddComponent<ScreenShotUpdate>();
    shot->myCamera = cam->AddComponent<Camera>();
    shot->resWidth = 8;
    shot->resHeight = 8;
    // This folder lies inside the data folder but does not exist, so the path is acceptable and it
    // is the write that fails.
    shot->path = (data.Path() / "missing" / "folder").string();
    LogCapture log;
    shot->TakeHiResShot();
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(log.Contains("engine: Update of ScreenShotUpdate on \"Shot\" failed"));
    EXPECT_FALSE(log.Contains("Took screenshot to:"));
    // The flag must drop although Update failed; if it stayed set, the next frame would try again
    // and log a second failure.
    EXPECT_FALSE(shot->takeHiResShot);
    EXPECT_EQ(cam->GetComponent<Camera>()->targetTexture, nullptr);
    log.Clear();
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(log.Contains("failed"));
}

}  // namespace

namespace {

// A scene's path can only name a folder inside the data folder.
TEST_F(ScreenShotUpdateTest, PicturesStayInsideTheDataFolder) {
    auto* shot = GameObject::Create("Shot")->AddComponent<ScreenShotUpdate>();
    const std::filesystem::path d = data.Path();
    struct Case {
        std::string path;
        std::filesystem::path folder;
    };
    // Relative paths are resolved against the data folder, and absolute ones are kept only if they
    // lie in it. In a/../../up the first step up only undoes a and the second leaves the folder.
    // The last string is given its length of 10 so that it keeps its null byte instead of ending
    // after pic.
    const Case cases[] = {
        {"pictures", d / "pictures"},
        {(d / "abs").string(), d / "abs"},
        {"/tmp/elsewhere", d / "screenshots"},
        {"../up", d / "screenshots"},
        {"a/../../up", d / "screenshots"},
        {(d / ".." / "up").string(), d / "screenshots"},
        {std::string("pic\0/../..", 10), d / "screenshots"},
    };
    for (const Case& c : cases) {
        shot->path = c.path;
        EXPECT_EQ(std::filesystem::path(shot->ScreenShotName(4, 4)).parent_path(), c.folder)
            << c.path;
    }
}

// Extreme sizes and a screenshots folder that links out are refused with a
// warning; nothing is written anywhere.
TEST_F(ScreenShotUpdateTest, HostileSizesAndLinkedFoldersWriteNothing) {
    TempFolder outside{"screenshot-outside"};
    // The link takes the place of the default folder, so a write that followed it would leave a
    // file in outside, where the last check looks.
    std::filesystem::create_directory_symlink(outside.Path(), data.Path() / "screenshots");
    auto* cam = GameObject::Create("Main");
    auto* shot = GameObject::Create("Shot")->AddComponent<ScreenShotUpdate>();
    shot->myCamera = cam->AddComponent<Camera>();
    struct Case {
        int w, h, scale;
        const char* says;
    };
    // INT_MAX times 2 overflows an int, INT_MIN is a negative scale, and 70000 by 70000 is 4.9
    // billion pixels, more than 32 bits can count. The last case has an ordinary size, so it gets
    // as far as the folder check.
    for (Case c : {Case{INT_MAX, 8, 2, "no picture of"}, Case{8, 8, INT_MIN, "no picture of"},
                   Case{70000, 70000, 1, "no picture of"}, Case{8, 8, 1, "is a link"}}) {
        shot->resWidth = c.w;
        shot->resHeight = c.h;
        shot->scale = c.scale;
        LogCapture log;
        shot->TakeHiResShot();
        engine.Frame(1 / 60.f);
        EXPECT_TRUE(log.Contains(c.says)) << c.w << "x" << c.h << " x" << c.scale;
        EXPECT_FALSE(shot->takeHiResShot);
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

}  // namespace
