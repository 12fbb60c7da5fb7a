/*
 * Turns the controls kept for each frame into the steps of a bot script and writes them as JSON.
 * The Recording constructor starts the engine's InputRecorder; Finish stops it, passes the frames
 * through StepsFromFrames and FoldKeyHolds, appends what ClosingChecks reads from the game at that
 * moment, and writes the file. Finish therefore has to run while the played scene is still loaded,
 * with the same engine current as at the start. The frame time handed to the constructor goes into
 * the script and also turns counts of frames into seconds.
 */
#include "host/Recording.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/Core.h"
#include "files/AtomicFile.h"
#include "input/InputRecorder.h"

namespace tf {
namespace {

bool ToolKey(const std::string& key) {
    return key == "F2" || key == "F9";
}

Json KeyHold(const std::string& key, bool held) {
    return {{"key", key}, {"hold", held}};
}

bool IsKeyHold(const Json& step, const std::string& key, bool held) {
    auto it = step.find("hold");
    return step.contains("key") && step["key"] == key && it != step.end() && *it == held;
}

// A key pressed, held through n quiet frames and let go reads as one step.
Json FoldKeyHolds(const Json& steps, float dt) {
    Json out = Json::array();
    for (size_t i = 0; i < steps.size(); ++i) {
        const Json& s = steps[i];
        // Only direct neighbours fold: press, frames and release of the same key. Another change
        // in between, such as an axis moving, splits the wait into two steps, and the hold is left
        // as it was. Testing i + 2 against the size, rather than i against size - 2, keeps the
        // unsigned size from wrapping on short lists.
        if (s.contains("key") && i + 2 < steps.size() && IsKeyHold(s, s["key"], true) &&
            steps[i + 1].contains("frames") && IsKeyHold(steps[i + 2], s["key"], false)) {
            int64_t n = steps[i + 1]["frames"].get<int64_t>();
            if (n == 1) {
                out.push_back({{"key", s["key"]}, {"press", true}});
            } else {
                // At a frame time of 0.25, 6 frames become 1.5 seconds. ScriptRunner::FramesFor
                // divides by the frame time again and gets 6 back, provided the replay runs at the
                // same dt.
                out.push_back(
                    {{"key", s["key"]}, {"seconds", static_cast<double>(n) * double(dt)}});
            }
            i += 2;
            continue;
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace

Json StepsFromFrames(const std::vector<InputSystem::Snapshot>& frames, float dt) {
    Json steps = Json::array();
    std::map<std::string, float> axes;
    std::set<std::string> keys;
    // Frames run since the last change, the changing frame included. In 4 frames, a key down in
    // frame 0 and up in frame 3 gives hold true, frames 3, hold false, frames 1, so the waits add
    // up to the number of frames.
    int64_t quiet = 0;
    auto flush = [&] {
        if (quiet > 0) {
            steps.push_back({{"frames", quiet}});
            quiet = 0;
        }
    };
    for (const InputSystem::Snapshot& frame : frames) {
        Json changes = Json::array();
        for (const auto& [name, value] : frame.axes) {
            auto it = axes.find(name);
            if (it == axes.end() || it->second != value) {
                axes[name] = value;
                changes.push_back({{"axis", name}, {"value", value}, {"hold", true}});
            }
        }
        std::set<std::string> now;
        for (const std::string& k : frame.keys) {
            if (!ToolKey(k)) {
                now.insert(k);
            }
        }
        // Releases come before presses: when one key is let go in the frame another goes down, the
        // first key's press, wait and release can stay neighbours, as FoldKeyHolds needs them.
        for (const std::string& k : keys) {
            if (!now.contains(k)) {
                changes.push_back(KeyHold(k, false));
            }
        }
        for (const std::string& k : now) {
            if (!keys.contains(k)) {
                changes.push_back(KeyHold(k, true));
            }
        }
        keys = std::move(now);
        for (const std::string& path : frame.clicks) {
            changes.push_back({{"click", path}});
        }
        if (!changes.empty()) {
            flush();
            steps.insert(steps.end(), changes.begin(), changes.end());
        }
        ++quiet;
    }
    flush();
    return FoldKeyHolds(steps, dt);
}

namespace {

Component* FindMissionController() {
    Engine& engine = Engine::Current();
    for (const auto& go : engine.Objects()) {
        // Objects of the template scene are skipped, so a QuestManager there is not taken for the
        // one in play.
        if (go && go->scene() != &engine.TemplateScene()) {
            if (Component* quests = go->GetComponent("QuestManager")) {
                return quests;
            }
        }
    }
    return nullptr;
}

GameObject* FindPlayer(const Json& controllerFields) {
    if (GameObject* tagged = Engine::Current().FindWithTag("Player")) {
        return tagged;
    }
    // The mission controller's sharks, of which the chosen one plays.
    const Json& sharks = controllerFields.contains("Player") ? controllerFields["Player"] : Json();
    // Even when the field is there the conditional makes a copy, and the const reference keeps
    // that temporary alive to the end of the function. A missing field becomes null and fails the
    // type test below.
    const Json& chosen =
        controllerFields.contains("currentPlayer") ? controllerFields["currentPlayer"] : Json();
    if (!sharks.is_array() || !chosen.is_number_integer()) {
        return nullptr;
    }
    auto index = chosen.get<int64_t>();
    if (index < 0 || index >= static_cast<int64_t>(sharks.size())) {
        return nullptr;
    }
    const Json& ref = sharks[static_cast<size_t>(index)];
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) {
        return nullptr;
    }
    return Engine::Current().FindByPath(ref["ref"].get<std::string>());
}

}  // namespace

std::vector<Json> ClosingChecks() {
    std::vector<Json> checks;
    auto expect = [&checks](const std::string& path, std::string_view component,
                            const std::string& field, const Json& value) {
        checks.push_back({{"expect",
                           {{"path", path},
                            {"component", std::string(component)},
                            {"field", field},
                            {"eq", value}}}});
    };
    Component* quests = FindMissionController();
    Json fields = quests ? FieldsToJson(*quests->GetTypeInfo(), static_cast<const Object*>(quests))
                         : Json::object();
    if (GameObject* player = FindPlayer(fields)) {
        const Transform& t = player->transform();
        Json position = Json::array({t.position().x, t.position().y, t.position().z});
        expect(player->Path(), "Transform", "position", position);
    }
    // Without a controller fields is empty, so the body, which dereferences quests, does not run.
    // Fractions, texts and lists get no check.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->is_number_integer() || it->is_number_unsigned() || it->is_boolean()) {
            expect(quests->gameObject().Path(), "QuestManager", it.key(), *it);
        }
    }
    return checks;
}

Recording::Recording(std::filesystem::path file, std::string scene, uint32_t seed, float dt)
    : file_(std::move(file)), scene_(std::move(scene)), seed_(seed), dt_(dt) {
    Engine::Current().System<InputRecorder>().Start();
    // Tried at once, so that a file that cannot be written is known from
    // the start rather than after the play.
    Write(Script(Json::array()));
    Log::Info("record: recording into " + file_.string());
}

Json Recording::Script(const Json& steps) const {
    return {{"scene", scene_}, {"seed", seed_}, {"dt", dt_}, {"steps", steps}};
}

bool Recording::Write(const Json& script) {
    std::string error;
    // One step a line, so that a recording reads (and diffs) step by step.
    std::string text = "{\"scene\": " + script["scene"].dump() +
                       ", \"seed\": " + script["seed"].dump() + ", \"dt\": " + script["dt"].dump() +
                       ", \"steps\": [";
    const Json& steps = script["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        // The comma goes before each step but the first, so none trails after the last, and an
        // empty list still gives valid JSON.
        text += (i ? ",\n  " : "\n  ") + steps[i].dump();
    }
    text += "\n]}\n";
    if (WriteFileAtomic(file_, text, &error)) {
        return true;
    }
    if (!reported_) {
        reported_ = true;
        Log::Error("record: cannot write the recording: " + error);
    }
    return false;
}

bool Recording::Finish() {
    auto frames = Engine::Current().System<InputRecorder>().Stop();
    Json steps = StepsFromFrames(frames, dt_);
    // Steps run in the order of the list, so a replay makes these checks after its last recorded
    // frame.
    for (Json& check : ClosingChecks()) {
        steps.push_back(std::move(check));
    }
    bool ok = Write(Script(steps));
    if (ok) {
        Log::Info("record: " + std::to_string(frames.size()) + " frames written to " +
                  file_.string());
    }
    return ok;
}

}  // namespace tf
