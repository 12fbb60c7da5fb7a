/*
 * Starts the built host as a child process and judges it from outside, by its exit status, its
 * printed text and the files in its data folder. The fixture's Run adds the data and content
 * folders, sends both output streams to files, waits for the child and returns an Outcome. Status
 * 0 means success, 1 a failed script step and 2 bad input. Runs within one test share the data
 * folder, so a later run sees what an earlier one left unless the test clears it.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sqlite3.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics_sdk/LocalEventStore.h"
#include "files/TempFolder.h"

extern char** environ;

using namespace tf;

namespace {

const std::string kFixtures = std::string(TF_SOURCE_DIR) + "/tests/host/fixtures/";

// The defaults describe a child that never ran. status means something only when exited is true,
// and signal only when a signal ended the child, so the tests check exited first.
struct Outcome {
    bool exited = false;
    int status = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs the built tidefang with the arguments, headless, with its own data
// folder, and collects what it printed.
class HostProcess : public ::testing::Test {
protected:
    Outcome Run(std::vector<std::string> args) {
        std::vector<std::string> full = {TF_HOST_EXE, "--data-dir", data_.Path().string(),
                                         "--content", TF_CONTENT_DIR};
        full.insert(full.end(), args.begin(), args.end());
        // These pointers lead into the strings of full, so full must stay unchanged and alive
        // until the child has been started.
        std::vector<char*> argv;
        for (std::string& a : full) {
            argv.push_back(a.data());
        }
        // posix_spawn finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        std::string outFile = (io_ / "out.txt").string();
        std::string errFile = (io_ / "err.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 go to files and not pipes, so the child cannot block on a full pipe
        // while the parent waits. O_TRUNC clears the text of an earlier Run in the same test.
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        Outcome o;
        // posix_spawn returns the error number itself, so the result is compared with 0. The child
        // inherits this process's environment.
        int rc = posix_spawn(&pid, TF_HOST_EXE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns an Outcome, so the failure is added by hand.
            ADD_FAILURE() << "cannot start " << TF_HOST_EXE;
            return o;
        }
        int wstatus = 0;
        // The output files are read only after the child has ended, when its text is complete.
        waitpid(pid, &wstatus, 0);
        o.exited = WIFEXITED(wstatus);
        // WEXITSTATUS is meaningful only after a normal exit, and WTERMSIG only after a signal, so
        // each is guarded by its own test.
        o.status = o.exited ? WEXITSTATUS(wstatus) : -1;
        o.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
        o.out = Slurp(outFile);
        o.err = Slurp(errFile);
        return o;
    }

    // Kept apart from io_, so the captured output does not turn up among the files the host leaves
    // in its data folder.
    TempFolder data_{"host-process-data"};
    TempFolder io_{"host-process-io"};
};

TEST_F(HostProcess, SampleScriptPasses) {
    Outcome o = Run({"--headless", "--seed", "1", "--script",
                     std::string(TF_SOURCE_DIR) + "/tests/e2e/sample_click.json"});
    ASSERT_TRUE(o.exited) << "signal " << o.signal;
    EXPECT_EQ(o.status, 0) << o.out << o.err;
    auto lines = Lines(o.out);
    ASSERT_FALSE(lines.empty());
    // Only the start and end of the summary are compared, so the script can gain steps without
    // breaking this test.
    EXPECT_TRUE(lines.back().starts_with("script: ")) << o.out;
    EXPECT_TRUE(lines.back().ends_with(" passed, 0 failed")) << o.out;
    EXPECT_NE(Slurp(data_ / "tidefang.log").find("scene: loaded Sample"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(data_ / "prefs.db"));
}

TEST_F(HostProcess, FailingStepGivesStatusOneAndTheSummary) {
    Outcome o = Run({"--headless", "--script", kFixtures + "failing_expect_script.json"});
    ASSERT_TRUE(o.exited) << "signal " << o.signal;
    EXPECT_EQ(o.status, 1) << o.out << o.err;
    auto lines = Lines(o.out);
    // One line for the failed step and one for the summary: the step that passed prints nothing.
    ASSERT_EQ(lines.size(), 2u) << o.out;
    EXPECT_TRUE(lines[0].starts_with("step 1 ")) << lines[0];
    EXPECT_EQ(lines[1], "script: 1 passed, 1 failed");
}

TEST_F(HostProcess, RunsFramesWithoutAScript) {
    Outcome headless = Run({"--headless", "--frames", "5", "--scene", "Sample"});
    ASSERT_TRUE(headless.exited) << "signal " << headless.signal;
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.out, "");
    // A window where there is a display (the tests run under a virtual
    // one), else headless with a warning: either way the frames run.
    Outcome windowed = Run({"--frames", "2"});
    ASSERT_TRUE(windowed.exited) << "signal " << windowed.signal;
    EXPECT_EQ(windowed.status, 0) << windowed.err;
    EXPECT_EQ(windowed.out, "");
}

TEST_F(HostProcess, BadInputExitsTwoWithOneLineNamingFileAndPath) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is a piece of the expected line. A broken scene is reported under the scene's
    // own file even when a script names it, whereas a scene missing from the build list is
    // reported under the script's $.scene. The --dt rows refuse 0 and also the positive values
    // 1e-40 and 1e30, so the range has a limit at both ends.
    const std::vector<Case> cases = {
        {{"--scene", kFixtures + "broken_scene.json"},
         "broken_scene.json: $.objects[0].components[0].type"},
        {{"--script", kFixtures + "broken_scene_script.json"},
         "broken_scene.json: $.objects[0].components[0].type"},
        {{"--script", kFixtures + "bad_step_script.json"},
         "bad_step_script.json: $.steps[2].click: expected an object path, got an array"},
        {{"--script", kFixtures + "bad_json_script.json"},
         "bad_json_script.json: $: malformed JSON"},
        {{"--script", kFixtures + "no_such_script.json"},
         "no_such_script.json: $: cannot read the file"},
        {{"--scene", "NoSuchScene"}, "scene \"NoSuchScene\" is not in the build list"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "1e-40"}, "--dt"},
        {{"--dt", "1e30"}, "--dt"},
        {{"--script", kFixtures + "missing_scene_script.json"},
         "missing_scene_script.json: $.scene: scene \"NoSuchScene\" is not in the build list"},
        {{"--speed", "2"}, "--speed"},
    };
    for (const Case& c : cases) {
        // One frame bounds the run if an input that should be refused is accepted.
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome o = Run(args);
        ASSERT_TRUE(o.exited) << c.message << ": signal " << o.signal;
        EXPECT_EQ(o.status, 2) << c.message << "\n" << o.err;
        auto lines = Lines(o.err);
        ASSERT_EQ(lines.size(), 1u) << o.err;
        EXPECT_NE(lines[0].find(c.message), std::string::npos)
            << lines[0] << "\n  want: " << c.message;
    }
}

TEST_F(HostProcess, EventsPrintsTheDataFoldersStoreWithoutRunningTheGame) {
    // The data folder is still empty: having no events is a success with no output.
    Outcome none = Run({"--events"});
    ASSERT_TRUE(none.exited) << "signal " << none.signal;
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "");

    std::string expected;
    {
        // The inner scope closes the store before the host opens the same database. The expected
        // text is taken from the store itself, so the test does not repeat its line format.
        LocalEventStore store(data_ / "events.db");
        ASSERT_TRUE(store.Append("analytics", "level_start_3"));
        ASSERT_TRUE(store.Append("revenue", "ad_impression", {{"ad_type", "Banner"}}, 0.002));
        expected = store.ToJsonLines();
    }
    // --events wins over the options that would start a game.
    Outcome o = Run({"--events", "--headless", "--scene", "Sample"});
    ASSERT_TRUE(o.exited) << "signal " << o.signal;
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, expected);
    auto lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"level_start_3\""), std::string::npos) << lines[0];
    // A real run leaves prefs.db behind, as SampleScriptPasses checks, so its absence shows that
    // the game did not start.
    EXPECT_FALSE(std::filesystem::exists(data_ / "prefs.db"));
}

}  // namespace

namespace {

// Every stored preference as "key type value" lines, in key order.
std::string PrefsDump(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    std::string out;
    // Opened read-only, so a missing database is a failure and is not created by the dump.
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it has to be closed; closing a
        // null handle does nothing.
        sqlite3_close(handle);
        ADD_FAILURE() << "cannot open " << db;
        return out;
    }
    sqlite3_stmt* rows = nullptr;
    // quote() writes a value as an SQL literal, so the number 1 and the text '1' stay distinct.
    // The ordering makes two dumps comparable whatever order the rows were stored in.
    sqlite3_prepare_v2(handle, "SELECT key, type, quote(value) FROM prefs ORDER BY key", -1, &rows,
                       nullptr);
    // If the query cannot be prepared, rows stays null, the loop is skipped and the dump is empty,
    // which the caller checks for.
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c) {
            out += reinterpret_cast<const char*>(sqlite3_column_text(rows, c));
            out += c < 2 ? " " : "\n";
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(handle);
    return out;
}

// The files a run leaves in its data folder besides the log, the pictures
// and the databases: the progress file.
std::map<std::string, std::string> SavedFiles(const std::filesystem::path& dir) {
    // Keyed by file name, so the order in which the folder is listed does not affect the
    // comparison.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        // Looks for ".db" anywhere in the name and not just as the extension, which also skips
        // SQLite's side files, such as "prefs.db-wal". Subfolders are not entered.
        if (!entry.is_regular_file() || name == "tidefang.log" || ext == ".png" ||
            name.find(".db") != std::string::npos) {
            continue;
        }
        files[name] = Slurp(entry.path());
    }
    return files;
}

}  // namespace

TEST_F(HostProcess, TheSameScriptUnderTheSameSeedSavesTheSameBytes) {
    const std::string script = std::string(TF_SOURCE_DIR) + "/tests/e2e/level_progress.json";
    std::vector<std::map<std::string, std::string>> saved;
    std::vector<std::string> prefs;
    for (int run = 0; run < 2; ++run) {
        // Clears the data folder before each run, so the second does not start from the progress
        // and preferences the first one saved.
        for (const auto& entry : std::filesystem::directory_iterator(data_.Path())) {
            std::filesystem::remove_all(entry.path());
        }
        Outcome o = Run({"--headless", "--seed", "3", "--script", script});
        ASSERT_TRUE(o.exited) << "signal " << o.signal;
        ASSERT_EQ(o.status, 0) << o.out << o.err;
        saved.push_back(SavedFiles(data_.Path()));
        prefs.push_back(PrefsDump(data_.Path() / "prefs.db"));
    }
    // Two empty maps would compare equal, so the comparison below proves something only if a file
    // was saved. The same goes for the preferences.
    ASSERT_FALSE(saved[0].empty()) << "no progress file was written";
    EXPECT_EQ(saved[0], saved[1]);
    EXPECT_FALSE(prefs[0].empty());
    EXPECT_EQ(prefs[0], prefs[1]);
}

TEST_F(HostProcess, RecordWithScriptIsACommandLineError) {
    Outcome o = Run({"--headless", "--record", (io_ / "r.json").string(), "--script",
                     std::string(TF_SOURCE_DIR) + "/tests/e2e/sample_click.json"});
    ASSERT_TRUE(o.exited);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("--record and --script"), std::string::npos) << o.err;
    // The command line is refused before the recording file is created.
    EXPECT_FALSE(std::filesystem::exists(io_ / "r.json"));
}

TEST_F(HostProcess, AHeadlessRecordingReplaysThroughTheHost) {
    std::filesystem::path file = io_ / "idle.json";
    // Ninety frames without input are recorded into a file that is itself a script.
    Outcome rec = Run(
        {"--headless", "--scene", "PlayerSandbox", "--frames", "90", "--record", file.string()});
    ASSERT_TRUE(rec.exited);
    ASSERT_EQ(rec.status, 0) << rec.err;
    // The scene is not given again; the replay has only the recorded file to go by.
    Outcome replay = Run({"--headless", "--script", file.string()});
    ASSERT_TRUE(replay.exited);
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
    EXPECT_NE(replay.out.find(" passed, 0 failed"), std::string::npos) << replay.out;
}
