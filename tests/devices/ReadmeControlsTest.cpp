#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "devices/ControlMap.h"

using namespace tf;

namespace {

// The README's Controls tables are the control map printed: every row the
// game's F1 help shows stands in the README as it is, so the two never drift.
TEST(ReadmeControls, EveryRowOfTheControlMapStandsInTheReadme) {
    std::ifstream file(std::filesystem::path(TF_SOURCE_DIR) / "README.md");
    ASSERT_TRUE(file) << "README.md not found";
    std::stringstream readme;
    readme << file.rdbuf();
    const std::string text = readme.str();

    std::istringstream rows(ControlMapMarkdown());
    std::string row;
    int checked = 0;
    while (std::getline(rows, row)) {
        if (row.rfind("| ", 0) != 0 || row.rfind("| Control ", 0) == 0) {
            continue;
        }
        ++checked;
        row.push_back('\n');
        EXPECT_NE(text.find(row), std::string::npos) << "missing from README: " << row;
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
