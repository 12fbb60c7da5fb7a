/*
 * Plays a mission scene while recording its input, replays the written file as a bot script in
 * another engine, and compares where the player and the quest counters end up. The input comes
 * from direct Input calls, from SDL events pushed at a window, or from a session started and
 * stopped with F9. Both runs have to start alike, so preferences and random seed are set before
 * the scene loads. End states are read through the current engine, so they are taken while that
 * engine is alive. The last test folds hand-made snapshots into steps without an engine.
 */
#include <SDL.h>

#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "devices/Devices.h"
#include "devices/UiPointer.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "host/BotScript.h"
#include "host/Recording.h"
#include "host/RecordingControl.h"
#include "host/ScriptRunner.h"
#include "input/Input.h"
#include "inspector/Inspector.h"
#include "prefs/PlayerPrefs.h"
#include "render/Window.h"
#include "scene/SceneManager.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Ui.h"

using namespace tf;

namespace {

// Recording and replay share this frame time. Replay() compares it exactly with the dt read from
// the file, so the value has to come back from JSON as the same float.
constexpr float kDt = 1 / 60.f;
constexpr uint32_t kSeed = 7;
constexpr const char* kScene = "PlayerSandbox";
constexpr const char* kStart = "Canvas/InstructionPanel/StartBtn";

// Where a player presses a button on the screen: the centre of its rectangle.
Vector2 ScreenPointOf(const std::string& path) {
    GameObject* go = Engine::Current().FindByPath(path);
    auto* rect = go ? go->GetComponent<RectTransform>() : nullptr;
    auto* canvas = go ? go->GetComponentInParent<Canvas>() : nullptr;
    // The failure is not fatal, so the caller carries on with a default point.
    if (!rect || !canvas) {
        ADD_FAILURE() << "no button at " << path;
        return {};
    }
    // Corner plus half the size gives the centre: x 100 with width 40 gives 120. The root canvas
    // then maps that point to the screen.
    Rect r = rect->worldRect();
    return canvas->rootCanvas().CanvasToScreen(Vector2(r.x + r.width / 2, r.y + r.height / 2));
}

struct EndState {
    Vector3 player{0, 0, 0};
    Json counters;
};

// Call this before the engine that played is destroyed or another becomes current, because both
// lookups go through Engine::Current().
EndState Observe() {
    EndState s;
    GameObject* player = Engine::Current().FindByPath("Shark");
    EXPECT_NE(player, nullptr);
    if (player) {
        s.player = player->transform().position();
    }
    GameObject* controller = Engine::Current().FindByPath("Controller");
    Component* quests = controller ? controller->GetComponent("QuestManager") : nullptr;
    EXPECT_NE(quests, nullptr);
    if (quests) {
        s.counters = FieldsToJson(*quests->GetTypeInfo(), static_cast<const Object*>(quests));
        // The two runs are compared as JSON, where a field missing from both would count as equal.
        // Requiring the names here rules that out.
        for (const char* key : {"enemyDead", "eatCount", "checkPoints", "objectDestroyed",
                                "currentScore", "isCompleted"}) {
            EXPECT_TRUE(s.counters.contains(key)) << key;
        }
    }
    return s;
}

// The mission sandbox as a recording finds it: the tutorial done, the bite mission.
void StartScene() {
    // Preferences and seed go in before the load, so whatever the scene reads or draws at random
    // while loading is the same in both runs.
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("CurrentLevel", 2);
    Random::InitState(kSeed);
    // ASSERT_EQ returns from this helper only, so after a failed load the calling test still
    // continues.
    ASSERT_EQ(SceneManager::LoadSceneNow(kScene), "");
}

class RecordingTest : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so dir_ is ready here although it
    // is declared further down.
    RecordingTest() { DataFolder::SetOverride(dir_.Path()); }
    ~RecordingTest() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
    }

    // The path is taken from file_ at call time, which lets the F9 test point it at a generated
    // file first.
    Json ReadRecording() {
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }

    // Plays the recording in a fresh engine, headless, as --script does.
    EndState Replay(const Json& doc) {
        std::string error;
        auto script = ParseBotScript(doc, file_.string(), error);
        EXPECT_TRUE(script) << error;
        if (!script) {
            return {};
        }
        EXPECT_EQ(script->dt.value_or(0), kDt);
        Engine engine;
        StartScene();
        std::ostringstream out;
        ScriptRunner runner(std::move(*script), *script->dt, out);
        // Advance() returns true while the script needs another frame, so one engine frame is run
        // for each true result.
        while (runner.Advance()) {
            engine.Frame(kDt);
        }
        EXPECT_EQ(runner.failed(), 0) << out.str();
        // A recording without steps would also have no failures, so more than three passed steps
        // are required too.
        EXPECT_GT(runner.passed(), 3);
        return Observe();
    }

    // Positions may differ by 0.0001 on each axis, but the counters have to match exactly.
    static void ExpectSameEnd(const EndState& a, const EndState& b) {
        EXPECT_NEAR(a.player.x, b.player.x, 1e-4);
        EXPECT_NEAR(a.player.y, b.player.y, 1e-4);
        EXPECT_NEAR(a.player.z, b.player.z, 1e-4);
        EXPECT_EQ(a.counters, b.counters);
    }

    // dir_ has to stay above file_, whose initialiser calls dir_.Path(): members are initialised
    // in declaration order.
    TempFolder dir_{"tidefang-recording"};
    std::filesystem::path file_ = dir_.Path() / "play.json";
};

TEST_F(RecordingTest, HeadlessPlayReplaysToTheSameEnd) {
    EndState recorded;
    {
        // This block destroys the recording and its engine before Replay() makes another engine.
        Engine engine;
        StartScene();
        Recording recording(file_, kScene, kSeed, kDt);
        // A player: starts the mission with the pointer, swims, turns,
        // rises, bites, and steers with an analog stick for a while.
        for (int f = 0; f < 240; ++f) {
            if (f == 5) {
                Vector2 p = ScreenPointOf(kStart);
                Ui::PointerDown(p);
                ReleasePointerOnUi(p);
            }
            // W is down for frames 20 to 199, 180 frames or 3 s, while D, U, A and the stick come
            // and go within it. That overlap is why W is expected below as a hold step and not as
            // one timed step.
            Input::SetKeyState(KeyCode::W, f >= 20 && f < 200);
            Input::SetKeyState(KeyCode::D, f >= 40 && f < 70);
            Input::SetKeyState(KeyCode::U, f >= 90 && f < 120);
            Input::SetKeyState(KeyCode::A, f >= 150 && f < 190);
            if (f == 130) {
                Input::TapKey(KeyCode::I);
            }
            if (f >= 120 && f < 140) {
                Input::SetAxisOverride("Horizontal", 0.35f);
            } else {
                Input::ClearAxisOverride("Horizontal");
            }
            engine.Frame(kDt);
        }
        Input::ReleaseAll();
        ASSERT_TRUE(recording.Finish());
        recorded = Observe();
    }
    Json doc = ReadRecording();
    EXPECT_EQ(doc["scene"], kScene);
    EXPECT_EQ(doc["seed"], kSeed);
    std::string steps = doc["steps"].dump();
    // The searches match the compact dump literally, so key order and the absence of spaces matter
    // as well as the values.
    EXPECT_NE(steps.find(R"({"click":"Canvas/InstructionPanel/StartBtn"})"), std::string::npos);
    EXPECT_NE(steps.find(R"({"hold":true,"key":"W"})"), std::string::npos) << steps;
    EXPECT_NE(steps.find(R"({"key":"I","press":true})"), std::string::npos) << steps;
    // The simulated player makes no checks, so this one and the position check below are steps the
    // recording adds itself.
    EXPECT_NE(steps.find(R"("component":"QuestManager","eq":0,"field":"enemyDead")"),
              std::string::npos);
    EXPECT_NE(steps.find(R"("field":"position","path":"Shark")"), std::string::npos);
    EndState replayed = Replay(doc);
    ExpectSameEnd(recorded, replayed);
}

TEST_F(RecordingTest, WindowedPlayDrivenBySdlEventsReplaysHeadless) {
    std::string error;
    auto window = Window::Open(Window::Options{}, error);
    if (!window) {
        GTEST_SKIP() << "no display to open a window on (" << error << ")";
    }
    EndState recorded;
    {
        Devices::Start(true);
        Engine engine;
        Devices::Attach();
        StartScene();
        Recording recording(file_, kScene, kSeed, kDt);
        auto push = [](Uint32 type, SDL_Scancode key) {
            SDL_Event e{};
            // SDL_Event is a union, so e.type and e.key.type share storage. SDL_PushEvent copies
            // the event, so the local may go out of scope afterwards.
            e.type = type;
            e.key.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = key;
            e.key.windowID = SDL_GetWindowID(Window::Instance()->sdlWindow());
            SDL_PushEvent(&e);
        };
        auto click = [](Uint32 type, Vector2 screen) {
            SDL_Event e{};
            e.type = type;
            e.button.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(screen.x);
            // SDL measures y down from the top, the screen point up from the bottom. With a height
            // of 720, y 100 becomes 620.
            e.button.y = static_cast<int>(static_cast<float>(Screen::height) - screen.y);
            e.button.windowID = SDL_GetWindowID(Window::Instance()->sdlWindow());
            SDL_PushEvent(&e);
        };
        for (int f = 0; f < 200; ++f) {
            if (f == 4) {
                Vector2 p = ScreenPointOf(kStart);
                click(SDL_MOUSEBUTTONDOWN, p);
                click(SDL_MOUSEBUTTONUP, p);
            }
            if (f == 20) {
                push(SDL_KEYDOWN, SDL_SCANCODE_W);
            }
            if (f == 50) {
                push(SDL_KEYDOWN, SDL_SCANCODE_A);
            }
            if (f == 80) {
                push(SDL_KEYUP, SDL_SCANCODE_A);
                push(SDL_KEYDOWN, SDL_SCANCODE_F);
            }
            if (f == 120) {
                push(SDL_KEYUP, SDL_SCANCODE_F);
                push(SDL_KEYUP, SDL_SCANCODE_W);
            }
            // Events are pumped before the frame runs, so those pushed above arrive in time for
            // it.
            Window::Instance()->PumpEvents();
            engine.Frame(kDt);
        }
        ASSERT_TRUE(recording.Finish());
        recorded = Observe();
        Devices::Stop();
    }
    // The window is closed first, so the replay runs without one.
    window.reset();
    Json doc = ReadRecording();
    std::string steps = doc["steps"].dump();
    EXPECT_NE(steps.find(R"({"click":"Canvas/InstructionPanel/StartBtn"})"), std::string::npos)
        << steps;
    EXPECT_NE(steps.find(R"("key":"F")"), std::string::npos) << steps;
    ExpectSameEnd(recorded, Replay(doc));
}

TEST_F(RecordingTest, AFileThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
    Engine engine;
    StartScene();
    LogCapture log;
    std::filesystem::path blocked = dir_.Path() / "no-such-folder" / "play.json";
    Recording recording(blocked, kScene, kSeed, kDt);
    for (int f = 0; f < 30; ++f) {
        Input::SetKeyState(KeyCode::W, f < 20);
        engine.Frame(kDt);
    }
    EXPECT_GT(Time::frameCount, 29);
    EXPECT_FALSE(recording.Finish());
    // Thirty frames and the closing Finish() together may log the failure just once.
    EXPECT_EQ(log.Count("record: cannot write the recording"), 1u);
    EXPECT_FALSE(std::filesystem::exists(blocked));
}

TEST_F(RecordingTest, F9StartsTheSceneOverRecordingAndStopsIntoTheDataFolder) {
    Engine engine;
    StartScene();
    RecordingControl control(kDt);
    // A tap shows up in the frame that follows, so HandleKeys() is called after Frame().
    Input::TapKey(KeyCode::F9);
    engine.Frame(kDt);
    control.HandleKeys();
    ASSERT_TRUE(control.active());
    EXPECT_TRUE(Inspector::recordingMarker());
    for (int f = 0; f < 60; ++f) {
        Input::SetKeyState(KeyCode::W, f >= 10 && f < 40);
        engine.Frame(kDt);
        control.HandleKeys();
    }
    Input::TapKey(KeyCode::F9);
    engine.Frame(kDt);
    control.HandleKeys();
    EXPECT_FALSE(control.active());
    EXPECT_FALSE(Inspector::recordingMarker());
    // This has to happen before the replay engine below is made, since Observe() would then read
    // that one.
    EndState recorded = Observe();
    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        if (entry.path().filename().string().starts_with("recording_")) {
            made.push_back(entry.path());
        }
    }
    ASSERT_EQ(made.size(), 1u);
    file_ = made[0];
    Json doc = ReadRecording();
    EXPECT_EQ(doc["scene"], kScene);
    // The replay starts the scene under the recording's seed, not the test's.
    uint32_t seed = doc["seed"].get<uint32_t>();
    std::string error;
    auto script = ParseBotScript(doc, file_.string(), error);
    ASSERT_TRUE(script) << error;
    Engine replay;
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("CurrentLevel", 2);
    Random::InitState(seed);
    ASSERT_EQ(SceneManager::LoadSceneNow(kScene), "");
    std::ostringstream out;
    ScriptRunner runner(std::move(*script), kDt, out);
    while (runner.Advance()) {
        replay.Frame(kDt);
    }
    EXPECT_EQ(runner.failed(), 0) << out.str();
    ExpectSameEnd(recorded, Observe());
}

TEST(RecordingSteps, QuietFramesFoldAndHeldKeysReadAsOneStep) {
    auto frame = [](std::vector<std::string> keys, float vertical) {
        InputSystem::Snapshot s;
        s.keys = std::move(keys);
        s.axes = {{"Vertical", vertical}};
        return s;
    };
    std::vector<InputSystem::Snapshot> frames = {
        frame({}, 0),     frame({}, 0),   frame({"U"}, 0),   frame({"U"}, 0),
        frame({"F9"}, 0), frame({}, 0.5), frame({"F"}, 0.5), frame({}, 0.5),
    };
    // At 0.25 s a frame, U held for two frames becomes 0.5 s and F held for one becomes a press.
    // The F9 frame counts as quiet. Axis steps appear when the value changes and take no frame, so
    // the others add up to 2+2+1+1+1+1 = 8 frames.
    Json steps = StepsFromFrames(frames, 0.25f);
    Json expected = Json::parse(R"([
        {"axis": "Vertical", "value": 0.0, "hold": true},
        {"frames": 2},
        {"key": "U", "seconds": 0.5},
        {"frames": 1},
        {"axis": "Vertical", "value": 0.5, "hold": true},
        {"frames": 1},
        {"key": "F", "press": true},
        {"frames": 1}
    ])");
    EXPECT_EQ(steps, expected) << steps.dump();
}

}  // namespace
