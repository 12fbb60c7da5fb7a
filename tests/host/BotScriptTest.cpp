/*
 * Tests ParseBotScript, which turns a JSON script into a BotScript, or returns nothing and fills
 * in an error. The tests go through the Parse helper, which labels the input "bad.json", so
 * messages begin with that name. Good scripts are checked by picking steps by index and taking the
 * expected kind out of each step's variant. Bad scripts are checked by the JSON path and wording
 * of the error. No engine is created here: the steps are read, not run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/BotScript.h"

using namespace tf;

namespace {

// The text must be well-formed JSON, because Json::parse reads it first; the errors under test are
// the ones ParseBotScript finds in the parsed value. The file name is only a label for the
// messages.
std::optional<BotScript> Parse(const std::string& text, std::string& error) {
    return ParseBotScript(Json::parse(text), "bad.json", error);
}

}  // namespace

TEST(BotScript, ReadsEveryStepKind) {
    std::string error;
    // The checks below pick steps by position, counted from 0: the two hunts are steps 16 and 17
    // and clickAny is 18. Add a new step at the end, or the indexes below have to move with it.
    auto script = Parse(R"({"scene": "Sample", "seed": 9, "steps": [
        {"frames": 3}, {"seconds": 0.5},
        {"until": {"path": "A", "component": "T", "field": "x", "ge": 2}, "timeout": 1},
        {"until": {"expectScene": "Menu"}, "timeout": 2},
        {"click": "Canvas/Go"}, {"axis": "Vertical", "value": 1, "seconds": 2},
        {"key": "U", "seconds": 1}, {"key": "space", "press": true},
        {"expect": {"path": "A", "component": "T", "field": "quests[2].killTarget", "eq": 4}},
        {"expectActive": "A/B", "is": false}, {"expectPref": {"key": "k", "eq": 0.5}},
        {"expectScene": "Sample"}, {"expectLog": "hello"},
        {"setPref": {"key": "k", "value": "v"}},
        {"call": {"path": "A", "method": "SetActive", "args": [false, {"ref": "B"}]}},
        {"screenshot": "shots/menu.png"},
        {"hunt": ["Enemy", "Fish"], "within": 40, "seconds": 6}, {"hunt": "Enemy", "within": 9,
        "seconds": 1}, {"clickAny": ["Canvas/Next", {"text": "Retry"}]}]})",
                        error);
    // Stops here with the parser's message when parsing failed, since the lines below dereference
    // script.
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->scene, "Sample");
    EXPECT_EQ(script->seed, 9u);
    // Guards the indexes below, which go up to 18.
    ASSERT_EQ(script->steps.size(), 19u);
    // std::get throws if the step was read as another kind, so each of these lookups also tests
    // which kind the parser chose.
    const auto& hunt = std::get<HuntStep>(script->steps[16].action);
    EXPECT_EQ(hunt.tags, (std::vector<std::string>{"Enemy", "Fish"}));
    EXPECT_FLOAT_EQ(hunt.within, 40);
    EXPECT_DOUBLE_EQ(hunt.seconds, 6);
    // A hunt for a single tag may be written as a plain string; it is read as a list of one.
    EXPECT_EQ(std::get<HuntStep>(script->steps[17].action).tags,
              (std::vector<std::string>{"Enemy"}));
    const auto& any = std::get<ClickAnyStep>(script->steps[18].action);
    ASSERT_EQ(any.buttons.size(), 2u);
    EXPECT_EQ(any.buttons[0].path, "Canvas/Next");
    // A plain string in clickAny is an object path, while {"text": ...} picks the button by its
    // label.
    EXPECT_TRUE(any.buttons[1].byLabel);
    EXPECT_EQ(any.buttons[1].label, "Retry");
    // The check inside "until" is a variant of its own, so it takes a second std::get. A step such
    // as "expect" carries the same kind of check.
    const auto& until = std::get<RunUntil>(script->steps[3].action);
    EXPECT_EQ(std::get<SceneCheck>(until.check).name, "Menu");
    const auto& key = std::get<KeyStep>(script->steps[7].action);
    EXPECT_TRUE(key.press);
    const auto& expect = std::get<ExpectStep>(script->steps[8].action);
    const auto& field = std::get<FieldCheck>(expect.check);
    // The text "quests[2].killTarget" is split while the script is read; field() gives the leading
    // name without the index or what follows it.
    EXPECT_EQ(field.field.field(), "quests");
    EXPECT_EQ(field.value, 4);
    const auto& call = std::get<CallStep>(script->steps[14].action);
    // A call may leave out "component"; that is no error and leaves the name empty.
    EXPECT_TRUE(call.component.empty());
    // The plain value false and the object {"ref": "B"} count as one argument each.
    EXPECT_EQ(call.args.size(), 2u);
    // Each step keeps the JSON it was read from.
    EXPECT_EQ(script->steps[0].source, Json::parse(R"({"frames": 3})"));
}

// With "hold", neither step needs "seconds". A key takes true or false, while an axis takes only
// true, as the malformed cases below show.
TEST(BotScript, ReadsHoldsAndTheFrameTime) {
    std::string error;
    auto script = Parse(R"({"dt": 0.02, "steps": [
        {"axis": "Vertical", "value": 0.5, "hold": true}, {"key": "W", "hold": false}]})",
                        error);
    ASSERT_TRUE(script) << error;
    // The frame time is optional in a script. If it were missing, the 0 would fail the comparison
    // instead of an empty optional being read.
    EXPECT_FLOAT_EQ(script->dt.value_or(0), 0.02f);
    const auto& axis = std::get<AxisStep>(script->steps[0].action);
    EXPECT_TRUE(axis.hold);
    const auto& key = std::get<KeyStep>(script->steps[1].action);
    EXPECT_EQ(key.hold, false);
}

TEST(BotScript, RefusesDeeplyNestedValuesBeforeCopyingThem) {
    // 100000 opening brackets and as many closing ones make one well-formed value: arrays nested
    // 100000 deep. A recursive copy of it could exhaust the stack, so the parser has to refuse it
    // on the way down.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    auto script = Parse(R"({"steps": [{"expect": {"path": "A", "component": "T", "field": "x",
                        "eq": )" +
                            deep + "}}]}",
                        error);
    EXPECT_FALSE(script);
    // Each level of nesting adds one [0] to the path. Only the start of the path is compared, so
    // the test does not depend on the exact depth limit.
    EXPECT_NE(error.find("bad.json: $.steps[0].expect.eq[0][0]"), std::string::npos) << error;
    EXPECT_NE(error.find("nested deeper than"), std::string::npos);
}

// Each row pairs a script that has to be refused with a piece of the expected message. The piece
// is searched for anywhere in the error, so a row may leave out the file name or the end of the
// sentence.
TEST(BotScript, MalformedScriptsNameTheFileAndJsonPath) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Unknown keys are refused, so a misspelling is reported and not ignored. The "timout" row has
    // two faults, an unknown key and a missing "timeout", and must name the unknown key, which is
    // the more helpful message. In the setPref row, 3000000000 is above 2147483647, the largest
    // signed 32-bit integer. The "until" rows show that it accepts only checks, not steps such as
    // "frames", and that a check inside it obeys its own rules, such as needing "is".
    const Case cases[] = {
        {R"([])", "bad.json: $: expected an object, got an array"},
        {R"({})", "bad.json: $: missing \"steps\""},
        {R"({"steps": 3})", "bad.json: $.steps: expected an array of steps"},
        {R"({"steps": [], "stpes": []})", "bad.json: $.stpes: unknown key"},
        {R"({"seed": -1, "steps": []})", "bad.json: $.seed: expected a whole number"},
        {R"({"scene": 3, "steps": []})", "bad.json: $.scene: expected a scene name"},
        {R"({"steps": [7]})", "bad.json: $.steps[0]: expected an object, got an integer"},
        {R"({"steps": [{"jump": 1}]})", "bad.json: $.steps[0]: unknown step"},
        {R"({"steps": [{"frames": 1}, {"click": 5}]})",
         "bad.json: $.steps[1].click: expected an object path, got an integer"},
        {R"({"steps": [{"frames": -1}]})", "$.steps[0].frames: expected a whole number"},
        {R"({"steps": [{"frames": 1.5}]})", "$.steps[0].frames: expected a whole number"},
        {R"({"steps": [{"seconds": "1"}]})", "$.steps[0].seconds: expected a number of seconds"},
        {R"({"steps": [{"click": "A", "expectScene": "B"}]})", "$.steps[0]: a step does one thing"},
        {R"({"steps": [{"click": "A", "is": true}]})", "$.steps[0].is: unknown key"},
        {R"({"steps": [{"until": {"expectScene": "A"}}]})", "$.steps[0]: missing \"timeout\""},
        {R"({"steps": [{"until": {"expectScene": "A"}, "timeout": 0}]})",
         "$.steps[0].timeout: expected a number of seconds > 0"},
        {R"({"steps": [{"until": {"expectScene": "A"}, "timout": 1}]})",
         "$.steps[0].timout: unknown key"},
        {R"({"steps": [{"until": {"frames": 2}, "timeout": 1}]})",
         "$.steps[0].until: expected a check"},
        {R"({"steps": [{"until": {"expectActive": "A"}, "timeout": 1}]})",
         "$.steps[0].until: missing \"is\""},
        {R"({"steps": [{"until": {"path": "A", "component": "T", "field": "x"}, "timeout": 1}]})",
         "$.steps[0].until: expected exactly one of"},
        {R"({"steps": [{"axis": "Vertical", "seconds": 1}]})", "$.steps[0]: missing \"value\""},
        {R"({"steps": [{"axis": "Vertical", "value": "up", "seconds": 1}]})",
         "$.steps[0].value: expected a number"},
        {R"({"steps": [{"key": "U"}]})", "$.steps[0]: a key step needs either"},
        {R"({"steps": [{"key": "U", "press": true, "seconds": 1}]})",
         "$.steps[0]: a key step needs either"},
        {R"({"steps": [{"key": "U", "press": false}]})", "$.steps[0].press: expected true"},
        {R"({"steps": [{"key": "U", "hold": 1}]})", "$.steps[0].hold: expected a boolean"},
        {R"({"steps": [{"key": "U", "hold": true, "press": true}]})",
         "$.steps[0]: a key step needs either"},
        {R"({"steps": [{"axis": "Vertical", "value": 1, "hold": false}]})",
         "$.steps[0].hold: expected true"},
        {R"({"steps": [{"axis": "Vertical", "value": 1}]})", "$.steps[0]: an axis step needs"},
        {R"({"dt": 0, "steps": []})", "$.dt: expected a frame time"},
        {R"({"dt": "fast", "steps": []})", "$.dt: expected a frame time"},
        {R"({"steps": [{"expect": {"path": "A", "component": "T", "eq": 1}}]})",
         "$.steps[0].expect: missing \"field\""},
        {R"({"steps": [{"expect": {"path": "A", "field": "x", "eq": 1}}]})",
         "$.steps[0].expect: missing \"component\""},
        {R"({"steps": [{"expect": {"path": "A", "component": "T", "field": "x", "eq": 1,
             "le": 2}}]})",
         "$.steps[0].expect: expected exactly one of"},
        {R"({"steps": [{"expect": {"path": "A", "component": "T", "field": "x", "ge": "2"}}]})",
         "$.steps[0].expect.ge: expected a number, got a string"},
        {R"({"steps": [{"expect": {"path": "A", "component": "T", "field": "q[x]", "eq": 1}}]})",
         "$.steps[0].expect.field: expected an index"},
        {R"({"steps": [{"expect": {"path": "A", "component": "T", "field": "q..r", "eq": 1}}]})",
         "$.steps[0].expect.field: expected a name"},
        {R"({"steps": [{"expectActive": "A", "is": "yes"}]})", "$.steps[0].is: expected a boolean"},
        {R"({"steps": [{"expectPref": {"key": "k", "eq": true}}]})",
         "$.steps[0].expectPref.eq: expected an integer, a number or a string"},
        {R"({"steps": [{"expectPref": {"eq": 1}}]})", "$.steps[0].expectPref: missing \"key\""},
        {R"({"steps": [{"expectPref": {"key": "k", "ge": "x"}}]})",
         "$.steps[0].expectPref.ge: expected a number, got a string"},
        {R"({"steps": [{"expectPref": {"key": "k", "eq": 1, "le": 2}}]})",
         "$.steps[0].expectPref: expected exactly one of \"eq\", \"ge\", \"le\""},
        {R"({"steps": [{"setPref": {"key": "k", "value": 3000000000}}]})",
         "$.steps[0].setPref.value: integer out of range"},
        {R"({"steps": [{"setPref": {"key": "k", "val": 1}}]})",
         "$.steps[0].setPref.val: unknown key"},
        {R"({"steps": [{"call": {"path": "A"}}]})", "$.steps[0].call: missing \"method\""},
        {R"({"steps": [{"call": {"path": "A", "method": "M", "args": [1, 2, 3, 4]}}]})",
         "$.steps[0].call.args: expected an array of at most three arguments"},
        {R"({"steps": [{"call": {"path": "A", "method": "M", "args": [1, {"ref": 3}]}}]})",
         "$.steps[0].call.args[1].ref: expected an object path"},
        {R"({"steps": [{"call": {"path": "A", "method": "M", "args": [[1]]}}]})",
         "$.steps[0].call.args[0]: expected a number, boolean, string"},
        {R"({"steps": [{"screenshot": "../out.png"}]})",
         "$.steps[0].screenshot: expected a .png file name inside the data folder"},
        {R"({"steps": [{"screenshot": "shot.jpg"}]})",
         "$.steps[0].screenshot: expected a .png file name"},
        {R"({"steps": [{"expectScene": ""}]})", "$.steps[0].expectScene: expected a scene name"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that an earlier message cannot satisfy a later row.
        std::string error;
        auto script = Parse(c.script, error);
        // The script is printed on failure because the loop has no other label for the row. EXPECT
        // lets the remaining rows run.
        EXPECT_FALSE(script) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.script << "\n  gave: " << error << "\n  want: " << c.message;
        // Covers the rows that leave out the file name: the message must still start with the file
        // and the root of the path.
        EXPECT_TRUE(error.starts_with("bad.json: $")) << error;
        // The message has to fit on one line; the host's own tests count a single line of error
        // output for a bad script.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
