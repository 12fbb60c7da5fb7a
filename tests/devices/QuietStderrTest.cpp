/*
 * Points stderr at a file, writes one line while a QuietStderr lives and one after it, and expects
 * only the second in the file. The lines are written to the descriptor itself, below the C and C++
 * streams.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "devices/QuietStderr.h"
#include "files/TempFolder.h"

using namespace tf;

TEST(QuietStderr, DriverNoiseStaysOffTheTerminalAndLaterLinesShow) {
    TempFolder folder{"quiet-stderr"};
    const std::string file = (folder / "stderr.txt").string();
    // Keeps the real stderr so it can be put back before the final check.
    const int saved = dup(STDERR_FILENO);
    const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(out, 0);
    dup2(out, STDERR_FILENO);
    close(out);
    {
        QuietStderr quiet;
        ASSERT_EQ(write(STDERR_FILENO, "ALSA lib noise\n", 15), 15);
    }
    ASSERT_EQ(write(STDERR_FILENO, "after\n", 6), 6);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), "after\n");
}
