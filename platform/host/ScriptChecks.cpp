/*
 * Tells whether a check holds in the running game and words what was seen. Evaluate picks the
 * handler by the type held in the Check variant; field, active and preference checks go to
 * helpers, the rest are answered in the visitor. A missing object, component, field or preference
 * is a failed check with its reason, not an error, so a check can be asked again frame after frame
 * until it holds.
 */
#include "host/ScriptChecks.h"

#include <cmath>

#include "core/Core.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"
#include "ui/UiText.h"

namespace tf {
namespace {

CheckOutcome Fail(std::string saw) {
    return {false, std::move(saw)};
}

CheckOutcome EvaluateField(const FieldCheck& c) {
    GameObject* go = Engine::Current().FindByPath(c.path);
    if (!go) {
        return Fail("no object at \"" + c.path + "\"");
    }
    Component* comp = go->GetComponent(c.component);
    if (!comp) {
        return Fail(c.path + " has no " + c.component + " component");
    }
    const TypeInfo* type = comp->GetTypeInfo();
    const FieldInfo* field = type ? type->FindField(c.field.field()) : nullptr;
    if (!field) {
        return Fail(c.component + " has no field \"" + c.field.field() + "\"");
    }
    // Field accessors take components as Object pointers.
    Json value = field->write(static_cast<const Object*>(comp));
    std::string error;
    // Walk gives a pointer, not a copy, so value has to outlive seen.
    const Json* seen = c.field.Walk(value, error);
    if (!seen) {
        return Fail(c.path + " " + c.component + "." + error);
    }
    std::string what = c.path + " " + c.component + "." + c.field.text() + " is " + seen->dump();
    switch (c.compare) {
        case Compare::Eq:
            return {JsonEquals(*seen, c.value), what};
        case Compare::Contains:
            if (!seen->is_string() && !seen->is_array()) {
                return Fail(what + ", neither a text nor an array");
            }
            return {JsonContains(*seen, c.value), what};
        case Compare::Ge:
        case Compare::Le: {
            if (!seen->is_number()) {
                return Fail(what + ", not a number");
            }
            double a = seen->get<double>();
            double b = c.value.get<double>();
            // Close numbers satisfy both comparisons, so rounding does not fail a limit that is
            // just met. Otherwise 3 seen against 5 fails Ge and passes Le.
            bool ok = NumbersClose(a, b) || (c.compare == Compare::Ge ? a > b : a < b);
            return {ok, what};
        }
    }
    return Fail(what);
}

CheckOutcome EvaluateActive(const ActiveCheck& c) {
    GameObject* go = Engine::Current().FindByPath(c.path);
    // A missing object fails the check even when it asks for inactive.
    if (!go) {
        return Fail("no object at \"" + c.path + "\"");
    }
    bool active = go->activeInHierarchy();
    return {active == c.is, c.path + (active ? " is active" : " is inactive")};
}

// `a` compared with `b` as the check asks, equal within `tolerance`.
bool Holds(Compare compare, double a, double b, double tolerance) {
    switch (compare) {
        case Compare::Ge:
            // With a tolerance of 1e-4, 0.99995 still passes as at least 1, since the bound is
            // then 0.9999.
            return a >= b - tolerance;
        case Compare::Le:
            return a <= b + tolerance;
        default:
            return std::fabs(a - b) <= tolerance;
    }
}

// The JSON type of the expected value picks how the key is read: 1.0 asks for a stored float, 1
// for a stored int, and a key of the other kind fails. Texts are compared for equality whatever
// compare says.
CheckOutcome EvaluatePref(const PrefCheck& c) {
    if (!PlayerPrefs::HasKey(c.key)) {
        return Fail("no preference \"" + c.key + "\"");
    }
    // A read of a key stored with another type gives the caller's default, so
    // two reads with different defaults tell whether the key holds this type.
    if (c.eq.is_string()) {
        std::string a = PlayerPrefs::GetString(c.key, "");
        if (a != PlayerPrefs::GetString(c.key, "?")) {
            return Fail("preference \"" + c.key + "\" does not hold a string");
        }
        return {a == c.eq.get<std::string>(), "preference \"" + c.key + "\" is " + Json(a).dump()};
    }
    if (c.eq.is_number_float()) {
        float a = PlayerPrefs::GetFloat(c.key, 0.f);
        // A key that holds a text reads as 0 above and as 1 here, and the difference gives it
        // away; a stored 0.5 reads as 0.5 both times.
        if (a != PlayerPrefs::GetFloat(c.key, 1.f)) {
            return Fail("preference \"" + c.key + "\" does not hold a float");
        }
        return {Holds(c.compare, a, c.eq.get<double>(), 1e-4),
                "preference \"" + c.key + "\" is " + Json(a).dump()};
    }
    int a = PlayerPrefs::GetInt(c.key, 0);
    if (a != PlayerPrefs::GetInt(c.key, 1)) {
        return Fail("preference \"" + c.key + "\" does not hold an int");
    }
    return {Holds(c.compare, a, c.eq.get<double>(), 0),
            "preference \"" + c.key + "\" is " + std::to_string(a)};
}

}  // namespace

CheckOutcome Evaluate(const Check& check, const LogCapture& log) {
    struct Visitor {
        const LogCapture& log;
        CheckOutcome operator()(const FieldCheck& c) const { return EvaluateField(c); }
        CheckOutcome operator()(const ActiveCheck& c) const { return EvaluateActive(c); }
        CheckOutcome operator()(const PrefCheck& c) const { return EvaluatePref(c); }
        CheckOutcome operator()(const SceneCheck& c) const {
            std::string name = SceneManager::GetActiveScene().name;
            return {name == c.name, "the active scene is \"" + name + "\""};
        }
        CheckOutcome operator()(const LogCheck& c) const {
            return {log.Contains(c.text),
                    "no line logged since the script started contains \"" + c.text + "\""};
        }
        CheckOutcome operator()(const NoLogCheck& c) const {
            // Asks for the line itself rather than a yes or no, so that the failure can quote it.
            std::optional<std::string> line = log.FirstWritten(c.text);
            return {!line, line ? "logged \"" + *line + "\"" : std::string()};
        }
        CheckOutcome operator()(const TextCheck& c) const {
            std::string seen;
            // Braced initialisers are evaluated left to right, so Shows has run before seen is
            // copied.
            return {UiText::Shows(c.text, seen), seen};
        }
    };
    // The visitor needs an overload for each type in Check; a type added without one does not
    // compile.
    return std::visit(Visitor{log}, check);
}

}  // namespace tf
