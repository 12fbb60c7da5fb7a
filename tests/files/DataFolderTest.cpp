/*
 * Checks the order in which DataFolder::Path chooses its folder: an override, then an absolute
 * XDG_DATA_HOME, then a default below HOME. The tests set the environment and the override first
 * and call Path afterwards, since that call both chooses and creates the folder. Both inputs are
 * shared by the whole process, so ScopedEnv restores the variables and the fixture's TearDown
 * drops the override.
 */
#include "files/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/Log.h"
#include "files/TempFolder.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, for nullopt) and puts the old
// value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because a later setenv may invalidate the pointer getenv
            // returned. If the variable was unset, old_ stays empty and the destructor unsets it
            // again.
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            // Unset and empty are different states, and the rule cases below test both.
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    // Runs before root_ is destroyed, so no override is left pointing into a deleted folder.
    void TearDown() override { DataFolder::Reset(); }
    TempFolder root_;
};

// What XDG_DATA_HOME holds in a case.
enum class Xdg { Unset, Empty, Relative, Absolute };

// Paths are relative to the scratch root, which is also where HOME points
// ("home") and where an absolute XDG_DATA_HOME points ("xdg").
struct RuleCase {
    const char* name;
    std::optional<std::string> override;
    Xdg xdg;
    std::string expected;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DataFolderRuleTest : public DataFolderTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DataFolderRuleTest, PicksAndCreatesTheFolder) {
    const RuleCase& c = GetParam();
    std::optional<std::string> xdg;
    // The absolute path depends on the scratch root, known only at run time, which is why the
    // table holds an enum instead of the value.
    switch (c.xdg) {
        case Xdg::Unset:
            break;
        case Xdg::Empty:
            xdg = "";
            break;
        case Xdg::Relative:
            xdg = "relative/xdg";
            break;
        case Xdg::Absolute:
            xdg = (root_ / "xdg").string();
            break;
    }
    // HOME points into the scratch root even where another rule should win, so a wrong choice
    // cannot land in the real home folder.
    ScopedEnv home("HOME", (root_ / "home").string());
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
    if (c.override) {
        DataFolder::SetOverride(root_ / *c.override);
    }

    const fs::path expected = root_ / c.expected;
    EXPECT_EQ(DataFolder::Path(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DataFolderRuleTest,
    ::testing::Values(
        RuleCase{"OverrideWinsOverEnvironment", "cli/data", Xdg::Absolute, "cli/data"},
        RuleCase{"AbsoluteXdgDataHome", std::nullopt, Xdg::Absolute, "xdg/tidefang"},
        RuleCase{"RelativeXdgDataHomeIgnored", std::nullopt, Xdg::Relative,
                 "home/.local/share/tidefang"},
        RuleCase{"EmptyXdgDataHomeIgnored", std::nullopt, Xdg::Empty, "home/.local/share/tidefang"},
        RuleCase{"HomeFallback", std::nullopt, Xdg::Unset, "home/.local/share/tidefang"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, ResetDropsTheOverride) {
    ScopedEnv home("HOME", root_.Path().string());
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    DataFolder::SetOverride(root_ / "custom");
    ASSERT_EQ(DataFolder::Path(), root_ / "custom");

    // Path has already answered once here, so this also shows that its earlier answer is not kept
    // after a reset.
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), root_ / ".local/share/tidefang");
}

TEST_F(DataFolderTest, UncreatableFolderIsLogged) {
    std::ofstream(root_ / "blocker") << "a file where the folder should go";
    // "blocker" is a regular file, so no folder can be created below it. Path must still return
    // the chosen path and log the failure once.
    DataFolder::SetOverride(root_ / "blocker" / "data");

    LogCapture log;
    EXPECT_EQ(DataFolder::Path(), root_ / "blocker" / "data");
    EXPECT_EQ(log.Count("files: cannot create data folder " + (root_ / "blocker/data").string()),
              1u);
}

}  // namespace
}  // namespace tf
