/*
 * Points the content root at a temporary folder, writes settings.json there and checks what
 * Settings returns for dotted keys. Settings keeps its values between calls, so a change of root
 * or file counts only after a Reload. The last test runs without the fixture and reads the shipped
 * content folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Content.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "files/TempFolder.h"

using namespace tf;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = Content::Root();
        Content::SetRoot(folder.Path());
        Settings::Reload();
    }
    void TearDown() override {
        // The root goes back before the reload; the other way round, the reload would use the
        // temporary folder again.
        Content::SetRoot(old);
        Settings::Reload();
    }
    void Write(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Reload runs.
        std::ofstream(folder / "settings.json") << text;
        Settings::Reload();
    }
    TempFolder folder{"settings-test"};
    std::filesystem::path old;
};

TEST_F(SettingsTest, ReadsDottedPathsWithFallbacksForWrongTypes) {
    Write(R"({"links": {"store": "https://x/"}, "ads": {"delay": 1.5, "on": true}})");
    EXPECT_EQ(Settings::GetString("links.store"), "https://x/");
    EXPECT_EQ(Settings::GetString("links.none", "fb"), "fb");
    EXPECT_EQ(Settings::GetString("ads.delay", "fb"), "fb") << "a number read as text falls back";
    EXPECT_DOUBLE_EQ(Settings::GetNumber("ads.delay"), 1.5);
    EXPECT_TRUE(Settings::GetBool("ads.on"));
    // "ads.on" is a bool, so a path that goes on below it finds nothing.
    EXPECT_FALSE(Settings::Has("ads.on.deeper"));
    Settings::Override("ads.delay", 0.0);
    Settings::Override("new.branch.value", "v");
    // The overridden 0.0 is a value like any other and must win over the fallback 9.
    EXPECT_DOUBLE_EQ(Settings::GetNumber("ads.delay", 9), 0.0);
    EXPECT_EQ(Settings::GetString("new.branch.value"), "v");
}

TEST_F(SettingsTest, AMissingOrBrokenFileLogsAndReadsEmpty) {
    LogCapture log;
    EXPECT_EQ(Settings::GetString("links.store", "fb"), "fb");
    EXPECT_TRUE(log.Contains("settings:"));
    Write("{broken");
    EXPECT_EQ(Settings::GetNumber("x", 3), 3);
    EXPECT_TRUE(log.Contains("settings: settings.json: $:"));
}

TEST(ShippedSettingsTest, HoldTheLinksAndAdSettingsTheGameReads) {
    Content::SetRoot(TF_CONTENT_DIR);
    Settings::Reload();
    for (const char* key : {"application.identifier", "links.privacyPolicy", "links.storePrefix",
                            "links.developerPage", "ads.sdkKey"}) {
        EXPECT_FALSE(Settings::GetString(key).empty()) << key;
    }
    Settings::Reload();
}

}  // namespace
