/*
 * Tests RunFrames, which plays an Engine's frames until a limit, the end of a script or the game's
 * own quit, and returns the reason when a run is cut short, or an empty string. The number of
 * frames played is read from Time::frameCount, the result of a script from its ScriptRunner. The
 * last test passes a MemoryLog in through LoopTools and reads the written file back.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "files/TempFolder.h"
#include "host/BotScript.h"
#include "host/HostLoop.h"
#include "host/MemoryLog.h"
#include "host/ScriptRunner.h"
#include "scene/SceneManager.h"

using namespace tf;

namespace tf::hosttest {

// Quits the game in its third frame and says so.
class Quitter : public Behaviour {
public:
    TF_COMPONENT(Quitter, Behaviour)
    int frames = 0;
    void Update() override {
        if (++frames == 3) {
            Log::Info("quitter: bye");
            Engine::Current().Quit();
        }
    }
    void OnApplicationQuit() override {
        Log::Info("quitter: quit at frame " + std::to_string(frames));
    }
};
void Quitter::Reflect(TypeBuilder<Quitter>&) {}
TF_REGISTER(Quitter)

}  // namespace tf::hosttest

namespace {

// Wraps a JSON array of steps into a whole script. If it does not parse, the failure is recorded
// and an empty script returned, because reading an empty optional would be undefined.
BotScript Script(const std::string& steps) {
    std::string error;
    auto script = ParseBotScript(Json::parse(R"({"steps": )" + steps + "}"), "t.json", error);
    EXPECT_TRUE(script) << error;
    return script ? *script : BotScript{};
}

TEST(HostLoop, StopsAtTheFrameLimitOrTheUnboundedBound) {
    struct Case {
        // Empty means no limit was given, which differs from 0: a limit of 0 plays no frame at
        // all.
        std::optional<int64_t> limit;
        int64_t frames;
    };
    for (Case c : {Case{5, 5}, Case{0, 0}, Case{std::nullopt, 7}}) {
        // A new engine for each case, as the frame count is expected to start from 0.
        Engine engine;
        // The last argument bounds a run without a limit: nullopt stops after 7 frames, while a
        // limit of 5 stops after 5.
        EXPECT_EQ(RunFrames(engine, 0.1f, nullptr, c.limit, 7), "");
        EXPECT_EQ(Time::frameCount, c.frames);
    }
}

TEST(HostLoop, AScriptEndsTheRunOrIsCutShortByTheLimit) {
    Engine engine;
    std::ostringstream out;
    ScriptRunner done(Script(R"([{"frames": 4}])"), 0.1f, out);
    EXPECT_EQ(RunFrames(engine, 0.1f, &done, 100, 1000), "");
    EXPECT_EQ(Time::frameCount, 4);

    // The same engine goes on, so the count continues from 4. The limit of 2 applies to this run
    // alone and gives 4 + 2 = 6, too few for the script's four frames.
    ScriptRunner cut(Script(R"([{"frames": 4}, {"expectScene": "Untitled"}])"), 0.1f, out);
    EXPECT_EQ(RunFrames(engine, 0.1f, &cut, 2, 1000), "the frame limit was reached");
    EXPECT_EQ(Time::frameCount, 6);
    EXPECT_FALSE(cut.finished());
}

TEST(HostLoop, ChecksStillRunAfterTheFrameInWhichTheGameQuit) {
    Engine engine;
    GameObject::Create("Quitter")->AddComponent<hosttest::Quitter>();
    std::ostringstream out;
    ScriptRunner runner(Script(R"([{"until": {"expectLog": "quitter: bye"}, "timeout": 10},
                                  {"expectLog": "quitter: bye"}, {"frames": 5},
                                  {"expectScene": "Untitled"}])"),
                        0.1f, out);
    EXPECT_EQ(RunFrames(engine, 0.1f, &runner, std::nullopt, 1000), "the game quit");
    EXPECT_EQ(Time::frameCount, 3);
    // RunFrames only returns the reason; the test hands it to the runner, which has steps left
    // over.
    runner.Stop("the game quit");
    // The four steps are all counted. Both log checks pass on the third frame's message, while the
    // wait for five more frames and the step behind it fail, since no further frame is played.
    EXPECT_EQ(runner.Summary(), "script: 2 passed, 2 failed") << out.str();
}

// Samples by frames played, not by wall time: one before the first frame,
// one every N frames, one at the end; game seconds are the frames' time.
TEST(HostLoop, TheMemoryLogSamplesEveryNFramesAndAtTheEnd) {
    TempFolder dir("tidefang-memlog");
    Engine engine;
    GameObject::Create("One");
    GameObject::Create("Two");
    {
        // The inner scope destroys the log before the file is read back.
        MemoryLog memory(dir / "memory.txt", 4);
        ASSERT_TRUE(memory.ok());
        LoopTools tools;
        tools.memory = &memory;
        EXPECT_EQ(RunFrames(engine, 0.25f, nullptr, 10, 1000, &tools), "");
        memory.Finish();
        memory.Finish();  // nothing new played: no second end sample
    }
    std::ifstream in(dir / "memory.txt");
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "# frame seconds resident_kib heap_kib objects scene");
    std::vector<int64_t> frames;
    std::vector<double> seconds;
    int64_t frame = 0, resident = 0, heap = 0;
    double at = 0;
    size_t objects = 0;
    std::string scene;
    // Stops at the end of the file or at a line that does not fit the columns, which then shows as
    // missing entries in the lists below. Reading the scene with >> works because "Untitled" has
    // no spaces.
    while (in >> frame >> at >> resident >> heap >> objects >> scene) {
        frames.push_back(frame);
        seconds.push_back(at);
        // Memory use differs between machines and runs, so only its sign is checked.
        EXPECT_GT(resident, 0);
        EXPECT_GT(heap, 0);
        EXPECT_EQ(objects, 2u);
        EXPECT_EQ(scene, "Untitled");
    }
    // Ten frames sampled every four give 0, 4 and 8, and Finish adds 10. At 0.25 seconds a frame,
    // the last sample is at 10 * 0.25 = 2.5; these values are exact in binary, so the doubles can
    // be compared with ==.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 4, 8, 10}));
    EXPECT_EQ(seconds, (std::vector<double>{0, 1, 2, 2.5}));

    // The parent folders do not exist, so the file cannot be opened, and ok() has to report it.
    MemoryLog unwritable(dir / "no" / "such" / "folder.txt", 4);
    EXPECT_FALSE(unwritable.ok());
}

}  // namespace
