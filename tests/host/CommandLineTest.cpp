/*
 * Tests ParseCommandLine, which answers either with the HostOptions to run with or with an int,
 * the status to exit with. The Parse helper adds the program name and captures both output streams
 * as text. Good command lines give options, a request for help gives 0 with the text on the output
 * stream, and bad ones give 2 with a single line on the error stream.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostOptions.h"

using namespace tf;

namespace {

struct Parsed {
    std::variant<HostOptions, int> result;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<const char*> args) {
    // The parser gets arguments as main does, with the program's name first: {"--dt", "0"} arrives
    // as three entries.
    args.insert(args.begin(), "tidefang");
    std::ostringstream out, err;
    // No null pointer is added after the last argument, so the count alone marks the end.
    auto result = ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err);
    return {std::move(result), out.str(), err.str()};
}

}  // namespace

TEST(CommandLine, DefaultsAndEveryOption) {
    Parsed none = Parse({});
    ASSERT_TRUE(std::holds_alternative<HostOptions>(none.result)) << none.err;
    const auto& d = std::get<HostOptions>(none.result);
    EXPECT_FALSE(d.headless);
    EXPECT_FLOAT_EQ(d.dt, 1.f / 60.f);
    // Left empty and not set to 0, so a seed or frame limit that was not given can be told from a
    // given zero.
    EXPECT_FALSE(d.seed);
    EXPECT_FALSE(d.frames);
    EXPECT_FALSE(d.events);
    EXPECT_EQ(d.memoryLog, "");
    // The interval has a default even when no memory log is asked for.
    EXPECT_EQ(d.memoryEveryFrames, 600);

    // Option values are separate arguments; --headless and --events take none. --record is absent
    // because it cannot be combined with --script.
    Parsed all = Parse({"--headless",
                        "--dt",
                        "0.05",
                        "--scene",
                        "Sample",
                        "--seed",
                        "7",
                        "--data-dir",
                        "d",
                        "--content",
                        "c",
                        "--frames",
                        "12",
                        "--script",
                        "s.json",
                        "--events",
                        "--memory-log",
                        "m.txt",
                        "--memory-every-frames",
                        "60"});
    ASSERT_TRUE(std::holds_alternative<HostOptions>(all.result)) << all.err;
    const auto& o = std::get<HostOptions>(all.result);
    EXPECT_TRUE(o.headless);
    EXPECT_FLOAT_EQ(o.dt, 0.05f);
    EXPECT_EQ(o.scene, "Sample");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.script, "s.json");
    EXPECT_TRUE(o.events);
    EXPECT_EQ(o.memoryLog, "m.txt");
    EXPECT_EQ(o.memoryEveryFrames, 60);
}

TEST(CommandLine, HelpExitsZeroAndListsOptions) {
    Parsed help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<int>(help.result));
    EXPECT_EQ(std::get<int>(help.result), 0);
    for (const char* option : {"--headless", "--dt", "--scene", "--seed", "--data-dir", "--content",
                               "--frames", "--script", "--record", "--inspector", "--events",
                               "--memory-log", "--memory-every-frames"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, BadCommandLinesExitTwoWithOneLine) {
    // "1e-60" is above zero as text but too small for a float, where it would become 0. 4294967296
    // is 2^32, one more than an unsigned 32-bit seed can hold. --memory-every-frames is refused
    // without --memory-log.
    const std::vector<std::vector<const char*>> cases = {
        {"--dt", "0"},
        {"--dt", "1e-60"},
        {"--dt", "-0.5"},
        {"--dt", "fast"},
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--bogus"},
        {"--scene"},
        {"extra"},
        {"--record", "r.json", "--script", "s.json"},
        {"--memory-every-frames", "60"},
        {"--memory-log", "m.txt", "--memory-every-frames", "0"},
    };
    for (const auto& args : cases) {
        Parsed p = Parse(args);
        // Labels the failure messages; it needs at least one argument in every row.
        std::string shown = args[0];
        ASSERT_TRUE(std::holds_alternative<int>(p.result)) << shown;
        EXPECT_EQ(std::get<int>(p.result), 2) << shown;
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    }
}
