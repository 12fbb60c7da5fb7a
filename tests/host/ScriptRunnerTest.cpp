/*
 * Runs small JSON scripts against a hand-built scene and checks what the script runner does,
 * counts and prints. Script() wraps a list of steps into a document and parses it; Play() then
 * alternates the runner's Advance() with engine frames until no step is left. The probe component
 * gives scripts fields to compare, operations to call and a tick count that shows how many frames
 * went by. Failure messages collect in one shared text stream, which the table tests empty between
 * rows. Preferences live in a temporary folder, opened and closed around each test.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "host/BotScript.h"
#include "host/ScriptRunner.h"
#include "input/Input.h"
#include "prefs/PlayerPrefs.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

using namespace tf;

namespace tf::hosttest {

// Gives the probe a list of records, so that field paths can go through an index and then a
// member: catches[1].count is 5 and catches[0] as a whole is fin with 2.
struct Catch {
    TF_RECORD(Catch)
    std::string item;
    int count = 0;
};
// Scripts see these names: the member in catches[1].count is looked up as "count", and an unlisted
// one such as "size" is reported as missing.
void Catch::Reflect(TypeBuilder<Catch>& t) {
    TF_FIELD(t, item);
    TF_FIELD(t, count);
}
TF_REGISTER_RECORD(Catch)

// A component for scripts to look at and call.
class HostProbe : public Behaviour {
public:
    TF_COMPONENT(HostProbe, Behaviour)
    int hp = 10;
    float speed = 1.5f;
    // 0.1 has no exact float form, so the stored value differs slightly from the 0.1 parsed from
    // JSON. The tests want eq 0.1 to hold and eq 0.1002 to fail.
    float ratio = 0.1f;
    bool brave = true;
    std::string title = "Shark Bay";
    std::vector<Catch> catches{{"fin", 2}, {"tooth", 5}};
    std::vector<std::string> badges{"reef", "wreck"};
    // Goes up by one per Update(), so a script can wait for a number of frames by watching it.
    int ticks = 0;
    // Starts out empty, which a script sees as null. After Befriend it compares equal to a ref
    // with the path of the other object.
    Ref<GameObject> friendObject;
    // Not listed in Reflect(), so the test for the Push operation reads it from C++ instead of
    // through a script check.
    Vector3 push{0, 0, 0};

    // The current hp is passed as the default, so it stays 10 unless the preference is already set
    // when the component wakes.
    void Awake() override { hp = PlayerPrefs::GetInt("probe.hp", hp); }
    void Update() override { ++ticks; }
    void Heal(int amount) { hp += amount; }
    void Shout(std::string text) { Log::Info("probe: " + text); }
    // Logs at error level. The written line then starts with "error: ", which is what the
    // expectNoLog test searches for, while lines from Shout have no such prefix.
    void Complain(std::string text) { Log::Error("probe: " + text); }
    void Befriend(GameObject* other) { friendObject = other; }
    void Push(Vector3 direction) { push = direction; }
};
void HostProbe::Reflect(TypeBuilder<HostProbe>& t) {
    TF_FIELD(t, hp);
    TF_FIELD(t, speed);
    TF_FIELD(t, ratio);
    TF_FIELD(t, brave);
    TF_FIELD(t, title);
    TF_FIELD(t, catches);
    TF_FIELD(t, badges);
    TF_FIELD(t, ticks);
    TF_FIELD(t, friendObject);
    // Call steps find an operation by this text, and the member function decides how many
    // arguments are wanted and of what type. Heal takes one integer, so "lots", an empty list and
    // [1, 2] are each refused with their own message.
    t.Op("Heal", &HostProbe::Heal);
    t.Op("Shout", &HostProbe::Shout);
    t.Op("Complain", &HostProbe::Complain);
    t.Op("Befriend", &HostProbe::Befriend);
    t.Op("Push", &HostProbe::Push);
}
TF_REGISTER(HostProbe)

}  // namespace tf::hosttest

using tf::hosttest::HostProbe;

namespace {

// An "Arena" scene: Arena (HostProbe) with an inactive child Hidden, and Gate.
// Table cases each make a fresh engine, which is current while it lives.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // The engine member already exists when this body runs. Opening the preferences in the test's
    // own folder keeps a key such as "gold" from carrying over to another test.
    ScriptRunnerTest() {
        DataFolder::SetOverride(data_.Path());
        PlayerPrefs::Open(data_ / "prefs.db");
    }
    // The body runs before the members are destroyed, so the preferences are closed while data_
    // and its folder still exist.
    ~ScriptRunnerTest() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
    }

    // Builds into whichever engine is current, so a table row has to create its fresh engine
    // first. Each call points probe at the new component, which makes an earlier pointer out of
    // date.
    void BuildArena() {
        Engine& e = Engine::Current();
        e.SetActiveScene(e.CreateScene("Arena", 2, ""));
        GameObject* arena = GameObject::Create("Arena");
        probe = arena->AddComponent<HostProbe>();
        // Inactive from the start, so scripts can tell an object that is switched off from one
        // that does not exist.
        GameObject::Create("Hidden", &arena->transform())->SetActive(false);
        GameObject::Create("Gate");
    }

    // Takes just the array: [{"frames": 3}] becomes {"steps": [{"frames": 3}]}. If parsing fails,
    // the test is marked failed and an empty script is returned, so the caller can go on without a
    // null check.
    static BotScript Script(const std::string& steps) {
        std::string error;
        auto script = ParseBotScript(Json::parse(R"({"steps": )" + steps + "}"), "t.json", error);
        EXPECT_TRUE(script) << error;
        return script ? *script : BotScript{};
    }

    // Plays the steps to the end at frame time dt; `each` runs after every frame.
    ScriptRunner& Play(const std::string& steps, float dt = 0.1f,
                       const std::function<void()>& each = {}) {
        // Replaces the previous runner, so a reference returned by an earlier Play() must not be
        // used after this.
        runner = std::make_unique<ScriptRunner>(Script(steps), dt, out);
        // Advance() comes before the first frame and carries out steps until one needs a frame. A
        // script made only of checks therefore finishes without running the engine at all.
        while (runner->Advance()) {
            Engine::Current().Frame(dt);
            if (each) {
                each();
            }
        }
        return *runner;
    }

    // Members are destroyed in reverse order: the runner goes before the stream it writes to, and
    // the engine goes before the data folder.
    TempFolder data_{"host-runner"};
    Engine engine;
    HostProbe* probe = nullptr;
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, ChecksAndCallsThatHold) {
    // Each row has to pass as a script of its own. The rows show that 10 and 10.0 compare equal,
    // that ge and le include the limit, that contains works on texts and arrays, that a component
    // can be named by its base class Behaviour, and that a call without a component goes to the
    // object itself.
    const char* cases[] = {
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "hp", "eq": 10}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "hp", "eq": 10.0}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "speed", "eq": 1.5}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "ratio", "eq": 0.1}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "brave", "eq": true}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "speed", "ge": 1.5}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "speed", "le": 1.6}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "title",
            "contains": "Bay"}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "badges",
            "contains": "wreck"}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "badges",
            "eq": ["reef", "wreck"]}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "catches[1].count",
            "eq": 5}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "catches[0]",
            "eq": {"item": "fin", "count": 2}}})",
        R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "friendObject",
            "eq": null}})",
        R"({"expect": {"path": "Arena", "component": "Behaviour", "field": "hp", "eq": 10}})",
        R"({"expectActive": "Arena", "is": true})",
        R"({"expectActive": "Arena/Hidden", "is": false})",
        R"({"expectScene": "Arena"})",
        R"({"call": {"path": "Arena", "component": "HostProbe", "method": "Heal", "args": [1]}})",
        R"({"call": {"path": "Gate", "method": "SetActive", "args": [false]}})",
        R"({"setPref": {"key": "gold", "value": 3}})",
        R"({"frames": 0})",
    };
    for (const char* step : cases) {
        // A fresh engine per row undoes what the row before changed, such as hp raised by Heal or
        // Gate switched off. It is declared before BuildArena(), which builds into the current
        // engine.
        Engine fresh;
        BuildArena();
        ScriptRunner& r = Play(std::string("[") + step + "]");
        EXPECT_EQ(r.passed(), 1) << step << "\n" << out.str();
        EXPECT_EQ(r.failed(), 0) << step;
        // Empties the shared stream, so that a later failure prints its own messages and not those
        // of earlier rows.
        out.str("");
    }
}

TEST_F(ScriptRunnerTest, FailedStepsSayWhatTheySaw) {
    // The saw text is searched for anywhere in the message, so it may be a part of it.
    struct Case {
        const char* step;
        const char* saw;
    };
    // Several rows mark borders between kinds of value: true is not equal to 1, contains needs a
    // text or an array, and ge needs a number. A missing object fails expectActive even when the
    // step asks for false, so absent does not count as inactive. Arguments are numbered from 1 in
    // messages, while steps are numbered from 0.
    const Case cases[] = {
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "hp", "eq": 11}})",
         "Arena HostProbe.hp is 10"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "speed",
             "eq": 1.6}})",
         "Arena HostProbe.speed is 1.5"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "ratio",
             "eq": 0.1002}})",
         "Arena HostProbe.ratio is 0.1"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "brave", "eq": 1}})",
         "Arena HostProbe.brave is true"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "hp", "ge": 11}})",
         "Arena HostProbe.hp is 10"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "hp", "le": 9.5}})",
         "Arena HostProbe.hp is 10"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "title",
             "contains": "Reef"}})",
         "HostProbe.title is \"Shark Bay\""},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "badges",
             "eq": ["reef"]}})",
         "HostProbe.badges is [\"reef\",\"wreck\"]"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "hp",
             "contains": 1}})",
         "neither a text nor an array"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "title", "ge": 1}})",
         "not a number"},
        {R"({"expect": {"path": "Nowhere", "component": "HostProbe", "field": "hp", "eq": 1}})",
         "no object at \"Nowhere\""},
        {R"({"expect": {"path": "Gate", "component": "HostProbe", "field": "hp", "eq": 1}})",
         "Gate has no HostProbe component"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "mana", "eq": 1}})",
         "HostProbe has no field \"mana\""},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "catches[5].count",
             "eq": 1}})",
         "catches has no element [5]"},
        {R"({"expect": {"path": "Arena", "component": "HostProbe", "field": "catches[0].size",
             "eq": 1}})",
         "catches[0] has no member \"size\""},
        {R"({"expectActive": "Arena/Hidden", "is": true})", "Arena/Hidden is inactive"},
        {R"({"expectActive": "Arena/Gone", "is": false})", "no object at \"Arena/Gone\""},
        {R"({"expectScene": "Menu"})", "the active scene is \"Arena\""},
        {R"({"expectLog": "never said"})", "no line logged since the script started"},
        {R"({"expectPref": {"key": "gold", "eq": 3}})", "no preference \"gold\""},
        {R"({"call": {"path": "Arena", "component": "HostProbe", "method": "Fly"}})",
         "HostProbe has no operation Fly"},
        {R"({"call": {"path": "Arena", "component": "HostProbe", "method": "Heal",
             "args": ["lots"]}})",
         "argument 1 should be an integer"},
        {R"({"call": {"path": "Arena", "component": "HostProbe", "method": "Heal"}})",
         "takes 1 argument(s), got 0"},
        {R"({"call": {"path": "Arena", "component": "HostProbe", "method": "Heal",
             "args": [1, 2]}})",
         "takes 1 argument(s), got 2"},
        {R"({"call": {"path": "Arena", "component": "HostProbe", "method": "Befriend",
             "args": [{"ref": "Nobody"}]}})",
         "argument 1: no object at \"Nobody\""},
        {R"({"call": {"path": "Arena", "component": "Camera", "method": "Render"}})",
         "Arena has no Camera component"},
        {R"({"call": {"path": "Gate", "method": "Explode"}})", "GameObject has no operation"},
    };
    for (const Case& c : cases) {
        Engine fresh;
        BuildArena();
        ScriptRunner& r = Play(std::string("[") + c.step + "]");
        EXPECT_EQ(r.passed(), 0) << c.step;
        EXPECT_EQ(r.failed(), 1) << c.step;
        std::string line = out.str();
        // The step is parsed and dumped again because the runner prints it in that compact form,
        // not with the spacing and line breaks used in the table.
        std::string head = "step 0 " + Json::parse(c.step).dump() + " failed: ";
        EXPECT_TRUE(line.starts_with(head)) << line;
        EXPECT_NE(line.find(c.saw), std::string::npos) << line << "  want: " << c.saw;
        // One newline means one line of output per failed step.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        out.str("");
    }
}

TEST_F(ScriptRunnerTest, StepsRunInOrderAndAFailureDoesNotStopTheRun) {
    BuildArena();
    // The 19 steps are numbered 0 to 18. Steps 1, 15, 16 and 18 fail: hp is 15 and not 99, the
    // integer gold is compared with the text "7", the text name with 0, and 7 is not at most 6.
    // The other 15 pass, including those that come after a failure.
    ScriptRunner& r = Play(R"([
        {"call": {"path": "Arena", "component": "HostProbe", "method": "Heal", "args": [5]}},
        {"expect": {"path": "Arena", "component": "HostProbe", "field": "hp", "eq": 99}},
        {"call": {"path": "Arena", "component": "HostProbe", "method": "Shout",
                  "args": ["hello"]}},
        {"expectLog": "probe: hello"},
        {"call": {"path": "Arena", "component": "HostProbe", "method": "Befriend",
                  "args": [{"ref": "Gate"}]}},
        {"expect": {"path": "Arena", "component": "HostProbe", "field": "friendObject",
                    "eq": {"ref": "Gate"}}},
        {"call": {"path": "Arena/Hidden", "method": "SetActive", "args": [true]}},
        {"expectActive": "Arena/Hidden", "is": true},
        {"call": {"path": "Arena", "component": "HostProbe", "method": "Push",
                  "args": [[0.5, 0, -2]]}},
        {"setPref": {"key": "gold", "value": 7}}, {"expectPref": {"key": "gold", "eq": 7}},
        {"setPref": {"key": "rate", "value": 0.25}}, {"expectPref": {"key": "rate", "eq": 0.25}},
        {"setPref": {"key": "name", "value": "Fang"}},
        {"expectPref": {"key": "name", "eq": "Fang"}},
        {"expectPref": {"key": "gold", "eq": "7"}},
        {"expectPref": {"key": "name", "eq": 0}},
        {"expectPref": {"key": "gold", "ge": 7}}, {"expectPref": {"key": "gold", "le": 6}}
    ])");
    EXPECT_EQ(probe->hp, 15);
    // The JSON array [0.5, 0, -2] arrives as one Vector3 argument, its numbers taken in the order
    // x, y, z.
    EXPECT_EQ(probe->push, Vector3(0.5f, 0, -2));
    EXPECT_EQ(r.passed(), 15) << out.str();
    EXPECT_EQ(r.failed(), 4);
    EXPECT_EQ(r.Summary(), "script: 15 passed, 4 failed");
    std::string lines = out.str();
    EXPECT_NE(lines.find("step 1 "), std::string::npos) << lines;
    EXPECT_NE(lines.find("step 15 "), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"gold\" does not hold a string"), std::string::npos) << lines;
    EXPECT_NE(lines.find("step 16 "), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"name\" does not hold an int"), std::string::npos) << lines;
    EXPECT_NE(lines.find("step 18 "), std::string::npos) << lines;
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 7);
}

// expectNoLog reads each line as the log file writes it, so "error: " finds
// error lines only, and a failure names the line it found.
TEST_F(ScriptRunnerTest, NoLogHoldsUntilALineAsWrittenContainsTheText) {
    BuildArena();
    // Steps 3 and 6 fail. Step 3 finds the shouted line, and step 6 finds the complaint, which is
    // written with its level in front. Step 5 passes because an error line does not contain
    // "warning: ".
    ScriptRunner& r = Play(R"([
        {"expectNoLog": "error: "},
        {"call": {"path": "Arena", "component": "HostProbe", "method": "Shout",
                  "args": ["all clear"]}},
        {"expectNoLog": "error: "},
        {"expectNoLog": "probe: all"},
        {"call": {"path": "Arena", "component": "HostProbe", "method": "Complain",
                  "args": ["sprained fin"]}},
        {"expectNoLog": "warning: "},
        {"expectNoLog": "error: "}
    ])");
    EXPECT_EQ(r.passed(), 5) << out.str();
    EXPECT_EQ(r.failed(), 2);
    const std::string lines = out.str();
    EXPECT_NE(lines.find("step 3 "), std::string::npos) << lines;
    EXPECT_NE(lines.find("logged \"probe: all clear\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("step 6 "), std::string::npos) << lines;
    EXPECT_NE(lines.find("logged \"error: probe: sprained fin\""), std::string::npos) << lines;
}

TEST_F(ScriptRunnerTest, WaitingStepsRunWholeFramesAtTheFixedFrameTime) {
    struct Case {
        const char* steps;
        float dt;
        int64_t frames;
    };
    // A duration becomes whole frames: 0.5 s at 0.1 s is 5, 1 s at a sixtieth is 60, and 0.05 s
    // still takes one full frame. Consecutive waits add up, as in 2 + 3 + 0 = 5, and a key press
    // lasts exactly one frame.
    const Case cases[] = {
        {R"([{"frames": 3}])", 0.1f, 3},
        {R"([{"seconds": 0.5}])", 0.1f, 5},
        {R"([{"seconds": 1}])", 1 / 60.f, 60},
        {R"([{"seconds": 0.05}])", 0.1f, 1},
        {R"([{"frames": 2}, {"seconds": 0.3}, {"frames": 0}])", 0.1f, 5},
        {R"([{"axis": "Vertical", "value": 1, "seconds": 0.2}])", 0.1f, 2},
        {R"([{"key": "U", "seconds": 0.3}])", 0.1f, 3},
        {R"([{"key": "U", "press": true}])", 0.1f, 1},
    };
    for (const Case& c : cases) {
        Engine fresh;
        BuildArena();
        ScriptRunner& r = Play(c.steps, c.dt);
        // Exact equality also shows that no extra frame is run before the first step or after the
        // last.
        EXPECT_EQ(Time::frameCount, c.frames) << c.steps;
        EXPECT_EQ(r.failed(), 0) << c.steps;
        // A waiting step counts as one pass however many frames it took.
        EXPECT_EQ(r.passed(), static_cast<int>(Script(c.steps).steps.size()));
    }
}

TEST_F(ScriptRunnerTest, UntilWaitsForTheCheckOrFailsAtItsTimeout) {
    BuildArena();
    // The first wait ends once ticks reaches 4, after four frames, and the check behind it runs
    // without another frame. The scene is already Arena, so step 2 takes no time. Step 3 gives up
    // after 0.5 s, five frames at 0.1 s, which leaves ticks at 4 + 5 = 9 for the last check.
    ScriptRunner& r = Play(R"([
        {"until": {"path": "Arena", "component": "HostProbe", "field": "ticks", "ge": 4},
         "timeout": 1},
        {"expect": {"path": "Arena", "component": "HostProbe", "field": "ticks", "eq": 4}},
        {"until": {"expectScene": "Arena"}, "timeout": 1},
        {"until": {"path": "Arena", "component": "HostProbe", "field": "ticks", "ge": 100},
         "timeout": 0.5},
        {"expect": {"path": "Arena", "component": "HostProbe", "field": "ticks", "eq": 9}}
    ])");
    EXPECT_EQ(r.passed(), 4) << out.str();
    EXPECT_EQ(r.failed(), 1);
    EXPECT_EQ(Time::frameCount, 9);
    EXPECT_NE(out.str().find("step 3 "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("failed: still not so after 0.5 s: Arena HostProbe.ticks is 9"),
              std::string::npos)
        << out.str();
}

TEST_F(ScriptRunnerTest, AxisAndKeyStepsHoldTheVirtualControlsThenLetGo) {
    BuildArena();
    std::vector<float> vertical;
    std::vector<std::string> keyU;
    std::vector<bool> fire2;
    Play(R"([{"axis": "Vertical", "value": 0.5, "seconds": 0.2},
             {"key": "U", "press": true}, {"frames": 1},
             {"key": "Fire2", "seconds": 0.1}, {"frames": 1}])",
         0.1f, [&] {
             // Sampled after each frame, so the lists hold what the game saw in that frame.
             vertical.push_back(Input::GetAxis("Vertical"));
             keyU.push_back(std::string(Input::GetKey(KeyCode::U) ? "held" : "") +
                            (Input::GetKeyDown(KeyCode::U) ? "down" : "") +
                            (Input::GetKeyUp(KeyCode::U) ? "up" : ""));
             fire2.push_back(Input::GetButton("Fire2"));
         });
    // Six frames in all: two with the axis at 0.5, one with U pressed, one quiet, one with Fire2,
    // one quiet. The axis is back at 0 in the third frame without a step to reset it. U reads as
    // held and down in its single frame and as up in the next.
    EXPECT_EQ(vertical, (std::vector<float>{0.5f, 0.5f, 0, 0, 0, 0}));
    EXPECT_EQ(keyU, (std::vector<std::string>{"", "", "helddown", "up", "", ""}));
    EXPECT_EQ(fire2, (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(ScriptRunnerTest, StoppingEarlyFailsTheStepUnderWayAndTheRest) {
    BuildArena();
    runner = std::make_unique<ScriptRunner>(
        Script(R"([{"expectScene": "Arena"}, {"frames": 10}, {"expectScene": "Arena"}])"), 0.1f,
        out);
    // This call passes the scene check and starts the ten-frame wait, so the stop below lands in
    // the middle of step 1 after one frame.
    ASSERT_TRUE(runner->Advance());
    engine.Frame(0.1f);
    runner->Stop("the game quit");
    EXPECT_TRUE(runner->finished());
    // The last step would have held, but it was not run, so it counts as failed. That way a run
    // cut short cannot look like a full success.
    EXPECT_EQ(runner->Summary(), "script: 1 passed, 2 failed");
    EXPECT_NE(out.str().find("step 1 {\"frames\":10} failed: not finished: the game quit"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("step 2 {\"expectScene\":\"Arena\"} failed: not run: the game quit"),
              std::string::npos)
        << out.str();
}

TEST_F(ScriptRunnerTest, LeadingPrefsAreSetBeforeTheSceneWakes) {
    runner =
        std::make_unique<ScriptRunner>(Script(R"([{"setPref": {"key": "probe.hp", "value": 42}},
                   {"expect": {"path": "Arena", "component": "HostProbe", "field": "hp",
                               "eq": 42}}])"),
                                       0.1f, out);
    // The order matters here: the probe reads its preference in Awake(), so the value has to be
    // stored before BuildArena() adds the component. Otherwise hp would stay 10 and the check for
    // 42 would fail.
    runner->ApplyLeadingPrefs();
    BuildArena();
    // Neither step needs a frame, so the first Advance() already reports the end. The preference
    // step counts as one pass although it was applied early.
    EXPECT_FALSE(runner->Advance());
    EXPECT_EQ(runner->Summary(), "script: 2 passed, 0 failed") << out.str();
}

TEST_F(ScriptRunnerTest, ClicksPressOnlyWhatAPlayerCould) {
    BuildArena();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    int presses = 0;
    auto button = [&](const char* name) {
        GameObject* go = GameObject::Create(name, &canvas->transform());
        Button* b = go->AddComponent<Button>();
        // The listener keeps a reference to presses, which outlives the script run because both
        // live in this test body.
        b->onClick.AddListener([&presses] { ++presses; });
        return b;
    };
    button("Go");
    button("Locked")->interactable = false;
    button("Off")->gameObject().SetActive(false);
    GameObject::Create("Plain", &canvas->transform());
    ScriptRunner& r = Play(R"([{"click": "Canvas/Go"}, {"click": "Canvas/Locked"},
                               {"click": "Canvas/Off"}, {"click": "Canvas/Plain"},
                               {"click": "Canvas/Gone"}, {"click": "Canvas/Go"}])");
    // Canvas/Go is clicked by the first and the last step. The second press shows that the four
    // failures in between do not stop the script, and that none of them reached a listener.
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(r.Summary(), "script: 2 passed, 4 failed");
    std::string lines = out.str();
    for (const char* saw :
         {"step 1 {\"click\":\"Canvas/Locked\"} failed: Canvas/Locked: is not "
          "interactable",
          "step 2 {\"click\":\"Canvas/Off\"} failed: Canvas/Off: is inactive",
          "step 3 {\"click\":\"Canvas/Plain\"} failed: Canvas/Plain: has no button",
          "step 4 {\"click\":\"Canvas/Gone\"} failed: Canvas/Gone: no object"}) {
        EXPECT_NE(lines.find(saw), std::string::npos) << lines << "want: " << saw;
    }
}

TEST_F(ScriptRunnerTest, ClickAnyPressesTheFirstButtonAPlayerCouldOrNone) {
    BuildArena();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<std::string> pressed;
    auto button = [&](const char* name) {
        GameObject* go = GameObject::Create(name, &canvas->transform());
        Button* b = go->AddComponent<Button>();
        // name is captured by value because the parameter is gone by the time a press happens. The
        // copied pointer stays valid, since the names passed in are string literals.
        b->onClick.AddListener([&pressed, name] { pressed.push_back(name); });
        return b;
    };
    button("Locked")->interactable = false;
    button("Next");
    button("Retry");
    ScriptRunner& r =
        Play(R"([{"clickAny": ["Canvas/Gone", "Canvas/Locked", "Canvas/Next", "Canvas/Retry"]},
                 {"clickAny": ["Canvas/Gone", "Canvas/Locked"]}])");
    EXPECT_EQ(r.Summary(), "script: 2 passed, 0 failed") << out.str();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Next"}));
}

TEST_F(ScriptRunnerTest, ScreenshotsAreAskedForInTheDataFolder) {
    BuildArena();
    // Has to exist before Play(), because the request for the screenshot is checked through the
    // log line written during the run.
    LogCapture log;
    ScriptRunner& r = Play(R"([{"screenshot": "shots/menu.png"}])");
    EXPECT_EQ(r.passed(), 1);
    // An assertion and not an expectation, since the next line reads element 0.
    ASSERT_EQ(r.screenshots().size(), 1u);
    // The relative path in the step is resolved against the data folder, including its shots
    // subfolder.
    EXPECT_EQ(r.screenshots()[0], data_ / "shots/menu.png");
    EXPECT_TRUE(log.Contains("host: screenshot " + (data_ / "shots/menu.png").string()));
}

}  // namespace

namespace {

TEST_F(ScriptRunnerTest, ButtonsAreFoundByTheirLabelAndTextsByWhatTheyShow) {
    BuildArena();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    int plays = 0;
    // With own set, the caption sits on the button object itself. Otherwise it goes on a child,
    // which needs a RectTransform of its own. Both layouts have to be found by label.
    auto button = [&](const char* name, const char* caption, bool own) {
        GameObject* go = GameObject::Create(name, &canvas->transform());
        go->AddComponent<RectTransform>();
        Button* b = go->AddComponent<Button>();
        b->onClick.AddListener([&plays] { ++plays; });
        GameObject* holder = own ? go : GameObject::Create("Caption", &go->transform());
        if (!own) {
            holder->AddComponent<RectTransform>();
        }
        holder->AddComponent<Text>()->text = caption;
        return b;
    };
    button("PlayBtn", "<b>Play</b>", false);  // a child's text, markup left out
    button("Shop", "Shop", true);             // its own text
    button("ShopToo", "Shop", false);
    button("Locked", "Levels", false)->interactable = false;
    // The label Shop belongs to two buttons, so that click is refused instead of picking one.
    // Levels is on a locked button, and no text shows the last sentence, which makes three
    // failures after two passes.
    ScriptRunner& r = Play(R"([{"click": {"text": "Play"}}, {"expectText": "Play"},
                               {"click": {"text": "Shop"}}, {"click": {"text": "Levels"}},
                               {"expectText": "Choose a level"}])");
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(r.Summary(), "script: 2 passed, 3 failed");
    const std::string lines = out.str();
    // Levels is absent from the list of buttons, because its button is not interactable, but
    // present in the list of texts, because a player can still read it. Shop is listed twice, once
    // per button, and Play appears without its markup.
    for (const char* saw : {"2 buttons show it: Canvas/Shop, Canvas/ShopToo",
                            "no active, interactable button shows it; buttons on show: \"Play\", "
                            "\"Shop\", \"Shop\"",
                            "texts on show: \"Play\", \"Shop\", \"Shop\", \"Levels\""}) {
        EXPECT_NE(lines.find(saw), std::string::npos) << lines << "want: " << saw;
    }
}

}  // namespace
