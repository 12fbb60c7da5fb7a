/*
 * Reads settings.json once, on first use, and answers dotted-path queries from the parsed document
 * kept in a function-local static. The getters go through a lookup that returns null for a missing
 * path, and give the caller's fallback when the value is absent or of another type. Overrides edit
 * that same in-memory document, so a reload drops them.
 */
#include "core/Settings.h"

#include "core/Content.h"
#include "core/Log.h"

namespace tf {
namespace {

struct SettingsState {
    bool loaded = false;
    Json doc = Json::object();
};

SettingsState& State() {
    static SettingsState s;
    return s;
}

Json& Document() {
    SettingsState& s = State();
    if (!s.loaded) {
        // Set before reading, so a missing or malformed file is reported once and not tried again
        // on each query; the document then stays an empty object.
        s.loaded = true;
        s.doc = Json::object();
        std::string error;
        if (auto text = Content::ReadText("settings.json", &error)) {
            try {
                Json parsed = Json::parse(*text);
                if (parsed.is_object()) {
                    s.doc = std::move(parsed);
                } else {
                    Log::Error("settings: settings.json: $: expected an object");
                }
            } catch (const Json::exception& e) {
                Log::Error(std::string("settings: settings.json: $: ") + e.what());
            }
        } else {
            Log::Warning("settings: " + error);
        }
    }
    return s.doc;
}

// The value at a dotted path, or null.
const Json* Lookup(std::string_view path) {
    // An empty path skips the loop and yields the whole document. For "ads.sdkKey" the first pass
    // steps into "ads", the second finds "sdkKey" and leaves the path empty.
    const Json* at = &Document();
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        if (!at->is_object()) {
            return nullptr;
        }
        auto it = at->find(key);
        if (it == at->end()) {
            return nullptr;
        }
        at = &*it;
    }
    return at;
}

}  // namespace

std::string Settings::GetString(std::string_view path, std::string_view fallback) {
    const Json* v = Lookup(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double Settings::GetNumber(std::string_view path, double fallback) {
    const Json* v = Lookup(path);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view path, bool fallback) {
    const Json* v = Lookup(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

bool Settings::Has(std::string_view path) {
    // A key whose stored value is JSON null still counts as present.
    return Lookup(path) != nullptr;
}

const Json& Settings::All() {
    return Document();
}

void Settings::Reload() {
    // Only the flag is cleared; the old document stays until the next access replaces it.
    State().loaded = false;
}

void Settings::Override(std::string_view path, Json value) {
    Json* at = &Document();
    while (true) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        if (dot == std::string_view::npos) {
            (*at)[key] = std::move(value);
            return;
        }
        Json& next = (*at)[key];
        // A missing or non-object value on the way becomes an empty object, so overriding "a.b"
        // when "a" is 5 discards the 5.
        if (!next.is_object()) {
            next = Json::object();
        }
        at = &next;
        path = path.substr(dot + 1);
    }
}

}  // namespace tf
