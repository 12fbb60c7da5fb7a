/*
 * Turns a JSON bot script into typed steps and refuses the whole document at the first mistake.
 * The file is read and parsed, then the document's nesting is bounded, its header keys are read
 * and its steps are converted in order. The one kind key a step holds selects the branch that
 * knows its other keys, and an "until" check runs back through that same conversion. The helpers
 * signal trouble by throwing with the JSON path of the spot, and ParseBotScript turns a LoadError
 * into a one-line message and an empty result.
 */
#include "host/BotScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

#include "scene/SceneLoader.h"

namespace tf {
namespace {

// StepKind recognizes a step by these keys alone, and their order decides which two kinds a "found
// both" message names. A new kind needs an entry here and a branch in ParseAction ahead of the
// screenshot code, which takes whatever is left over.
constexpr std::string_view kKinds[] = {"frames",     "seconds",     "until",     "click",
                                       "axis",       "key",         "expect",    "expectActive",
                                       "expectPref", "expectScene", "expectLog", "expectNoLog",
                                       "expectText", "setPref",     "call",      "screenshot",
                                       "swimTo",     "bite",        "hunt",      "clickAny"};

std::string KindList() {
    std::string s;
    for (std::string_view k : kKinds) {
        s += (s.empty() ? "" : ", ") + std::string(k);
    }
    return s;
}

void RequireObject(const Json& j, const JsonPath& p) {
    if (!j.is_object()) {
        ThrowType(p, "an object", j);
    }
}

// Refuses keys outside the allowed set: a misspelt "timout" must not pass unseen.
void AllowKeys(const Json& j, const JsonPath& p, std::initializer_list<std::string_view> keys) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            throw LoadError(p.Key(it.key()), "unknown key \"" + it.key() + "\"");
        }
    }
}

// The result refers into `j`, so `j` has to outlive it. A missing key has no path of its own,
// which is why the error carries the path of the object that lacks it.
const Json& Need(const Json& j, const JsonPath& p, std::string_view key) {
    auto it = j.find(key);
    if (it == j.end()) {
        throw LoadError(p, "missing \"" + std::string(key) + "\"");
    }
    return *it;
}

// An empty string is refused just like a wrong type. That lets an empty member stand for "not
// given", as CallStep's component does.
std::string Text(const Json& j, const JsonPath& p, const char* what = "a string") {
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
        ThrowType(p, what, j);
    }
    return j.get<std::string>();
}

bool Flag(const Json& j, const JsonPath& p) {
    if (!j.is_boolean()) {
        ThrowType(p, "a boolean", j);
    }
    return j.get<bool>();
}

// Run and hold times may be 0, while timeouts and hunt times pass `allowZero` as false. The finite
// test is needed for NaN, which compares false with everything and would otherwise get past the
// check for negative numbers.
double Seconds(const Json& j, const JsonPath& p, bool allowZero = true) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0 ||
        (!allowZero && j.get<double>() == 0)) {
        ThrowType(p, allowZero ? "a number of seconds >= 0" : "a number of seconds > 0", j);
    }
    return j.get<double>();
}

// A preference value or call argument: an integer that fits an int, a number or a string.
Json PrefValue(const Json& j, const JsonPath& p) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Signed and unsigned values are compared in their own type because a large unsigned one
        // would wrap when read as int64_t: 18446744073709551615 would become -1 and look in range.
        // With 32-bit ints, 2147483647 passes and 2147483648 is refused.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > std::numeric_limits<int>::max()
                                   : j.get<int64_t>() < std::numeric_limits<int>::min() ||
                                         j.get<int64_t>() > std::numeric_limits<int>::max()) {
            throw LoadError(p, "integer out of range");
        }
        return j;
    }
    if (j.is_number_float() || j.is_string()) {
        return j;
    }
    ThrowType(p, "an integer, a number or a string", j);
}

FieldCheck ParseFieldCheck(const Json& j, const JsonPath& p) {
    RequireObject(j, p);
    AllowKeys(j, p, {"path", "component", "field", "eq", "ge", "le", "contains"});
    FieldCheck c;
    c.path = Text(Need(j, p, "path"), p.Key("path"), "an object path");
    c.component = Text(Need(j, p, "component"), p.Key("component"), "a component type name");
    std::string error;
    std::string fieldText = Text(Need(j, p, "field"), p.Key("field"), "a field name");
    auto field = FieldPath::Parse(fieldText, error);
    if (!field) {
        throw LoadError(p.Key("field"), error);
    }
    c.field = *field;
    int compares = 0;
    // The loop goes through all four operators instead of stopping at the first, so that a body
    // with both "ge" and "le" is counted as 2 and refused below. With a count of 1, `compare` and
    // `value` come from the same key.
    for (auto [key, op] :
         {std::pair{"eq", Compare::Eq}, std::pair{"ge", Compare::Ge}, std::pair{"le", Compare::Le},
          std::pair{"contains", Compare::Contains}}) {
        auto it = j.find(key);
        if (it == j.end()) {
            continue;
        }
        ++compares;
        // Ordering is defined here for numbers only. "eq" and "contains" accept any JSON value at
        // this point.
        if ((op == Compare::Ge || op == Compare::Le) && !it->is_number()) {
            ThrowType(p.Key(key), "a number", *it);
        }
        c.compare = op;
        c.value = *it;
    }
    if (compares != 1) {
        throw LoadError(p, "expected exactly one of \"eq\", \"ge\", \"le\", \"contains\"");
    }
    return c;
}

// Checks an argument's shape but hands the JSON back unchanged; a {"ref": ...} object is still
// just a path afterwards, so whether its target exists isn't known here.
Json CallArg(const Json& j, const JsonPath& p) {
    if (j.is_object()) {
        AllowKeys(j, p, {"ref", "component"});
        Text(Need(j, p, "ref"), p.Key("ref"), "an object path");
        // Indexing a const Json with a missing key is undefined behaviour, so the key is tested
        // before it is read. The other optional keys in this file follow the same pattern.
        if (j.contains("component")) {
            Text(j["component"], p.Key("component"), "a component type name");
        }
        return j;
    }
    if (j.is_null() || j.is_boolean() || j.is_string() || j.is_number_float()) {
        return j;
    }
    if (j.is_number_integer() || j.is_number_unsigned()) {
        return PrefValue(j, p);  // the same int range
    }
    // Exactly three numbers are needed, so [1, 2] is refused. The elements don't go through
    // PrefValue, so the int range doesn't apply to them.
    if (j.is_array() && j.size() == 3 &&
        std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        return j;  // a vector
    }
    ThrowType(p, "a number, boolean, string, [x, y, z] or {\"ref\": path}", j);
}

// Scripts nest a few levels at most. Deeper documents are refused before
// anything copies them: copying and comparing JSON recurse.
constexpr size_t kMaxDepth = 64;

// Walks the document depth first with its own stack instead of recursion, so a very deep document
// can't exhaust the call stack during the check itself. Each frame remembers which child comes
// next, and the stack always holds the chain of nodes from the root to the current one.
void CheckDepth(const Json& doc) {
    struct Frame {
        const Json* node;
        Json::const_iterator next;
        size_t index = 0;
        std::string part;  // how the parent reached this node: ".key" or "[3]"
    };
    std::vector<Frame> stack;
    stack.push_back({&doc, doc.cbegin(), 0, ""});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (!top.node->is_structured() || top.next == top.node->cend()) {
            stack.pop_back();
            continue;
        }
        const Json& child = *top.next;
        // The key has to be read from the iterator before it is advanced below.
        std::string part =
            top.node->is_array() ? "[" + std::to_string(top.index) + "]" : "." + top.next.key();
        ++top.next;
        ++top.index;
        // The root counts as level 1, so with 64 frames on the stack the child would be level 65.
        // It is refused even when it is a plain number, since scalars get a frame too.
        if (stack.size() >= kMaxDepth) {
            std::string path = "$";
            // The root's own part is empty and "$" stands in for it, so the loop starts at 1.
            // Parts ".steps", "[3]" and ".click" give "$.steps[3].click".
            for (size_t k = 1; k < stack.size(); ++k) {
                path += stack[k].part;
            }
            throw LoadError(path + part,
                            "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        // Pushing may reallocate the stack and leave `top` dangling, so the frame is advanced
        // beforehand and not touched afterwards. `child` stays valid because it refers into the
        // document.
        stack.push_back({&child, child.cbegin(), 0, std::move(part)});
    }
}

// The returned view points into kKinds, not into the JSON, so it can be kept after `j` is gone.
std::string_view StepKind(const Json& j, const JsonPath& p) {
    std::vector<std::string_view> found;
    // {"axis": "Vertical", "value": 1, "seconds": 2} therefore counts as an axis step alone, while
    // {"frames": 5, "seconds": 2} still finds two kinds and is refused.
    bool lasts = j.contains("axis") || j.contains("key") || j.contains("hunt");
    for (std::string_view k : kKinds) {
        // "seconds" is also how long an axis or key is held or a hunt goes on.
        if (j.contains(k) && !(k == "seconds" && lasts)) {
            found.push_back(k);
        }
    }
    if (found.empty()) {
        throw LoadError(p, "unknown step: expected one of " + KindList());
    }
    if (found.size() > 1) {
        throw LoadError(p, "a step does one thing; found both \"" + std::string(found[0]) +
                               "\" and \"" + std::string(found[1]) + "\"");
    }
    return found[0];
}

// Declared ahead of its definition because ParseUntilCheck and ParseAction call each other.
StepAction ParseAction(const Json& j, const JsonPath& p);

// A button by its object path, or {"text": label} by what its label reads.
ClickStep ParseButton(const Json& v, const JsonPath& vp) {
    ClickStep c;
    if (v.is_object()) {
        AllowKeys(v, vp, {"text"});
        c.label = Text(Need(v, vp, "text"), vp.Key("text"), "a button label");
        c.byLabel = true;
    } else {
        c.path = Text(v, vp, "an object path");
    }
    return c;
}

float Distance(const Json& j, const JsonPath& p) {
    // Written as !(x > 0) rather than x <= 0 so that NaN is refused as well.
    if (!j.is_number() || !(j.get<double>() > 0) || !std::isfinite(j.get<double>())) {
        ThrowType(p, "a distance > 0", j);
    }
    return j.get<float>();
}

Check ParseUntilCheck(const Json& j, const JsonPath& p) {
    RequireObject(j, p);
    // A top-level "path" or "field" marks the bare body of an expect. {"expectText": "Play"} has
    // neither and is read as a whole step instead.
    if (j.contains("path") || j.contains("field")) {
        return ParseFieldCheck(j, p);
    }
    // Only check kinds nest here; anything else is refused before it is read,
    // so an "until" inside an "until" cannot recurse.
    if (!StepKind(j, p).starts_with("expect")) {
        throw LoadError(p,
                        "expected a check (an expect body or an expect, expectActive, expectPref, "
                        "expectScene, expectLog, expectNoLog or expectText step)");
    }
    // std::get relies on each kind whose name starts with "expect" producing an ExpectStep. A new
    // kind with that prefix but another result type would make it throw.
    return std::get<ExpectStep>(ParseAction(j, p)).check;
}

// Converts one step. Each branch checks the allowed keys before it reads the values, so a misspelt
// key is reported by name instead of surfacing as a missing one.
StepAction ParseAction(const Json& j, const JsonPath& p) {
    RequireObject(j, p);
    std::string_view kind = StepKind(j, p);
    // StepKind found this key in `j`, so the const lookup can't miss.
    const Json& v = j[std::string(kind)];
    JsonPath vp = p.Key(kind);
    if (kind == "frames") {
        AllowKeys(j, p, {"frames"});
        // An unsigned value above the int64_t range wraps to a negative one when read this way, so
        // the same test refuses it.
        if (!(v.is_number_integer() || v.is_number_unsigned()) || v.get<int64_t>() < 0) {
            ThrowType(vp, "a whole number of frames >= 0", v);
        }
        return RunFrames{v.get<int64_t>()};
    }
    if (kind == "seconds") {
        AllowKeys(j, p, {"seconds"});
        return RunSeconds{Seconds(v, vp)};
    }
    if (kind == "until") {
        AllowKeys(j, p, {"until", "timeout"});
        RunUntil u;
        u.check = ParseUntilCheck(v, vp);
        u.timeout = Seconds(Need(j, p, "timeout"), p.Key("timeout"), false);
        return u;
    }
    if (kind == "click") {
        AllowKeys(j, p, {"click"});
        return ParseButton(v, vp);
    }
    if (kind == "clickAny") {
        AllowKeys(j, p, {"clickAny"});
        if (!v.is_array() || v.empty()) {
            ThrowType(vp, "a list of buttons", v);
        }
        ClickAnyStep c;
        for (size_t i = 0; i < v.size(); ++i) {
            // Each button gets its own index in the path, so an error names the entry of the list
            // that is wrong.
            c.buttons.push_back(ParseButton(v[i], vp.Index(static_cast<int>(i))));
        }
        return c;
    }
    if (kind == "hunt") {
        AllowKeys(j, p, {"hunt", "within", "seconds"});
        HuntStep h;
        // An empty list drops to the else branch on purpose of the condition: Text refuses it
        // there as not being a string, with the message that names both accepted forms.
        if (v.is_array() && !v.empty()) {
            for (size_t i = 0; i < v.size(); ++i) {
                h.tags.push_back(Text(v[i], vp.Index(static_cast<int>(i)), "a tag"));
            }
        } else {
            h.tags.push_back(Text(v, vp, "a tag or a list of tags"));
        }
        h.within = Distance(Need(j, p, "within"), p.Key("within"));
        h.seconds = Seconds(Need(j, p, "seconds"), p.Key("seconds"), false);
        return h;
    }
    if (kind == "axis") {
        AllowKeys(j, p, {"axis", "value", "seconds", "hold"});
        AxisStep a;
        a.axis = Text(v, vp, "an axis name");
        const Json& value = Need(j, p, "value");
        if (!value.is_number()) {
            ThrowType(p.Key("value"), "a number", value);
        }
        a.value = value.get<float>();
        // The two sides are equal when both keys are present or when neither is, so this one
        // comparison refuses both cases.
        if (j.contains("seconds") == j.contains("hold")) {
            throw LoadError(p, "an axis step needs either \"seconds\" or \"hold\": true");
        }
        if (j.contains("hold")) {
            // Unlike a key step, an axis step has no "hold": false; a held axis changes when
            // another step sets it.
            if (!Flag(j["hold"], p.Key("hold"))) {
                throw LoadError(p.Key("hold"), "expected true (held from now on)");
            }
            a.hold = true;
        } else {
            a.seconds = Seconds(j["seconds"], p.Key("seconds"));
        }
        return a;
    }
    if (kind == "key") {
        AllowKeys(j, p, {"key", "seconds", "press", "hold"});
        KeyStep k;
        k.key = Text(v, vp, "a key name");
        // Exactly one of the three must be present. "seconds" with "press" counts 2 and a bare
        // {"key": "U"} counts 0, and both are refused.
        int ways = int(j.contains("seconds")) + int(j.contains("press")) + int(j.contains("hold"));
        if (ways != 1) {
            throw LoadError(
                p, "a key step needs either \"seconds\", \"press\": true or \"hold\": true/false");
        }
        if (j.contains("hold")) {
            // Both values mean something here: true presses and false lets go. The optional keeps
            // "let go" apart from "hold not given", so test whether it is set before reading it.
            k.hold = Flag(j["hold"], p.Key("hold"));
        } else if (j.contains("press")) {
            if (!Flag(j["press"], p.Key("press"))) {
                throw LoadError(p.Key("press"), "expected true (a one-frame tap)");
            }
            k.press = true;
        } else {
            k.seconds = Seconds(j["seconds"], p.Key("seconds"));
        }
        return k;
    }
    if (kind == "expect") {
        AllowKeys(j, p, {"expect"});
        return ExpectStep{ParseFieldCheck(v, vp)};
    }
    if (kind == "expectActive") {
        AllowKeys(j, p, {"expectActive", "is"});
        ActiveCheck a;
        a.path = Text(v, vp, "an object path");
        a.is = Flag(Need(j, p, "is"), p.Key("is"));
        return ExpectStep{a};
    }
    if (kind == "expectPref") {
        AllowKeys(j, p, {"expectPref"});
        RequireObject(v, vp);
        AllowKeys(v, vp, {"key", "eq", "ge", "le"});
        PrefCheck c;
        c.key = Text(Need(v, vp, "key"), vp.Key("key"), "a preference key");
        int compares = 0;
        // As in ParseFieldCheck, all operators are visited so that a second one is noticed. The
        // operand lands in `eq` whichever operator was used: "ge": 3 gives `compare` Ge and `eq`
        // 3.
        for (auto [key, op] : {std::pair{"eq", Compare::Eq}, std::pair{"ge", Compare::Ge},
                               std::pair{"le", Compare::Le}}) {
            if (!v.contains(key)) {
                continue;
            }
            ++compares;
            c.compare = op;
            c.eq = PrefValue(v[key], vp.Key(key));
            // PrefValue lets strings through, which suits equality but not ordering, so "ge" and
            // "le" need this extra test.
            if (op != Compare::Eq && !c.eq.is_number()) {
                ThrowType(vp.Key(key), "a number", c.eq);
            }
        }
        if (compares != 1) {
            throw LoadError(vp, "expected exactly one of \"eq\", \"ge\", \"le\"");
        }
        return ExpectStep{c};
    }
    if (kind == "expectScene") {
        AllowKeys(j, p, {"expectScene"});
        return ExpectStep{SceneCheck{Text(v, vp, "a scene name")}};
    }
    if (kind == "expectLog") {
        AllowKeys(j, p, {"expectLog"});
        return ExpectStep{LogCheck{Text(v, vp, "a text")}};
    }
    if (kind == "expectNoLog") {
        AllowKeys(j, p, {"expectNoLog"});
        return ExpectStep{NoLogCheck{Text(v, vp, "a text")}};
    }
    if (kind == "expectText") {
        AllowKeys(j, p, {"expectText"});
        return ExpectStep{TextCheck{Text(v, vp, "a text")}};
    }
    if (kind == "setPref") {
        AllowKeys(j, p, {"setPref"});
        RequireObject(v, vp);
        AllowKeys(v, vp, {"key", "value"});
        SetPrefStep s;
        s.key = Text(Need(v, vp, "key"), vp.Key("key"), "a preference key");
        s.value = PrefValue(Need(v, vp, "value"), vp.Key("value"));
        return s;
    }
    if (kind == "call") {
        AllowKeys(j, p, {"call"});
        RequireObject(v, vp);
        AllowKeys(v, vp, {"path", "component", "method", "args"});
        CallStep c;
        c.path = Text(Need(v, vp, "path"), vp.Key("path"), "an object path");
        // When the key is absent the component stays empty, which selects the object's own
        // operations.
        if (v.contains("component")) {
            c.component = Text(v["component"], vp.Key("component"), "a component type name");
        }
        c.method = Text(Need(v, vp, "method"), vp.Key("method"), "an operation name");
        if (v.contains("args")) {
            const Json& args = v["args"];
            JsonPath ap = vp.Key("args");
            if (!args.is_array() || args.size() > 3) {
                throw LoadError(
                    ap, "expected an array of at most three arguments, got " + JsonKind(args));
            }
            // Arguments keep their written order. Leaving out "args" and giving an empty array
            // both produce a call without arguments.
            for (size_t i = 0; i < args.size(); ++i) {
                c.args.push_back(CallArg(args[i], ap.Index(static_cast<int>(i))));
            }
        }
        return c;
    }
    if (kind == "swimTo") {
        AllowKeys(j, p, {"swimTo", "within", "timeout"});
        SwimToStep s;
        s.path = Text(v, vp, "an object path");
        s.within = Distance(Need(j, p, "within"), p.Key("within"));
        s.timeout = Seconds(Need(j, p, "timeout"), p.Key("timeout"), false);
        return s;
    }
    if (kind == "bite") {
        AllowKeys(j, p, {"bite", "timeout"});
        return BiteStep{Text(v, vp, "an object path"),
                        Seconds(Need(j, p, "timeout"), p.Key("timeout"), false)};
    }
    // screenshot
    AllowKeys(j, p, {"screenshot"});
    // The branches above return for every other entry of kKinds, so only a screenshot step gets
    // this far.
    std::string file = Text(v, vp, "a file name");
    std::filesystem::path fp(file);
    // The path is compared part by part, so "shots/../../a.png" is refused while "a..b.png" is
    // fine, since none of its parts is exactly "..". The extension test is case-sensitive, so
    // "a.PNG" is refused too.
    bool climbs = std::any_of(fp.begin(), fp.end(), [](const auto& part) { return part == ".."; });
    if (fp.is_absolute() || climbs || fp.extension() != ".png") {
        throw LoadError(vp,
                        "expected a .png file name inside the data folder, got \"" + file + "\"");
    }
    return ScreenshotStep{file};
}

}  // namespace

std::optional<BotScript> ParseBotScript(const Json& doc, const std::string& file,
                                        std::string& error) {
    BotScript script;
    script.file = file;
    try {
        JsonPath root;
        // This has to come before the steps are read, because each of them is copied into the
        // script.
        CheckDepth(doc);
        RequireObject(doc, root);
        AllowKeys(doc, root, {"scene", "seed", "dt", "steps"});
        if (doc.contains("scene")) {
            script.scene = Text(doc["scene"], root.Key("scene"), "a scene name or file");
        }
        if (doc.contains("seed")) {
            const Json& s = doc["seed"];
            // The lower bound also catches unsigned values too large for int64_t, which read as
            // negative. 4294967295 is accepted and 4294967296 is stopped by the upper bound.
            if (!(s.is_number_integer() || s.is_number_unsigned()) || s.get<int64_t>() < 0 ||
                s.get<int64_t>() > std::numeric_limits<uint32_t>::max()) {
                ThrowType(root.Key("seed"), "a whole number from 0 to 4294967295", s);
            }
            script.seed = static_cast<uint32_t>(s.get<int64_t>());
        }
        if (doc.contains("dt")) {
            const Json& dt = doc["dt"];
            // The value is tested as a double and again as a float because a tiny one can round to
            // zero: 1e-60 is above 0 as a double but 0 as a float, and the run would get a frame
            // time of nothing.
            if (!dt.is_number() || !(dt.get<double>() > 0) || !(dt.get<double>() <= 1) ||
                !(dt.get<float>() > 0)) {
                ThrowType(root.Key("dt"), "a frame time in seconds above 0, at most 1", dt);
            }
            script.dt = dt.get<float>();
        }
        const Json& steps = Need(doc, root, "steps");
        JsonPath sp = root.Key("steps");
        if (!steps.is_array()) {
            ThrowType(sp, "an array of steps", steps);
        }
        // An empty array is accepted and gives a script without steps.
        for (size_t i = 0; i < steps.size(); ++i) {
            script.steps.push_back(
                {ParseAction(steps[i], sp.Index(static_cast<int>(i))), steps[i]});
        }
    } catch (const LoadError& e) {
        // One line even when a key or value of the script holds line breaks.
        error = file + ": ";
        for (const char* c = e.what(); *c; ++c) {
            error += *c == '\n'   ? std::string("\\n")
                     : *c == '\r' ? std::string("\\r")
                                  : std::string(1, *c);
        }
        return std::nullopt;
    }
    return script;
}

std::optional<BotScript> LoadBotScript(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // No document exists yet, so "$" fills the place of the JSON path and the message keeps
        // the same shape as the others.
        error = file + ": $: cannot read the file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json doc;
    // A syntax error ends the load here, with the parser having been handed `error` for its
    // message; ParseBotScript only sees documents that parsed.
    if (!SceneLoader::Parse(text.str(), file, doc, error)) {
        return std::nullopt;
    }
    return ParseBotScript(doc, file, error);
}

}  // namespace tf
