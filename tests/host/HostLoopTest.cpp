#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "host/BotScript.h"
#include "host/HostLoop.h"
#include "host/ScriptRunner.h"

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

BotScript Script(const std::string& steps) {
    std::string error;
    auto script = ParseBotScript(Json::parse(R"({"steps": )" + steps + "}"), "t.json", error);
    EXPECT_TRUE(script) << error;
    return script ? *script : BotScript{};
}

TEST(HostLoop, StopsAtTheFrameLimitOrTheUnboundedBound) {
    struct Case {
        std::optional<int64_t> limit;
        int64_t frames;
    };
    for (Case c : {Case{5, 5}, Case{0, 0}, Case{std::nullopt, 7}}) {
        Engine engine;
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
    runner.Stop("the game quit");
    EXPECT_EQ(runner.Summary(), "script: 2 passed, 2 failed") << out.str();
}

}  // namespace
