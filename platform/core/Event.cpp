/*
 * Stores, fires, loads, saves and copies lists of listeners. A scene listener is data, a target,
 * an operation name and arguments, and is looked up by name through the target's type info each
 * time it fires; a run-time listener is a plain function known by its id. Loading goes through
 * ReadContext: the list is filled first, then targets and object arguments are written into it
 * once references resolve, so the list has to stay where it is until then. Failures derived from
 * std::exception are logged for each listener, and the rest still run.
 */
#include "core/Event.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Log.h"

namespace tf {

ListenerId EventList::AddListener(std::function<void()> fn) {
    // Ids are never reused, also across lists, so a stale id removes nothing
    // (a list can be replaced under a listener, as a scene load does).
    static ListenerId next = 0;
    // Counting starts at 1, which leaves 0 free to mean no listener.
    const ListenerId id = ++next;
    runtime_.push_back({id, std::move(fn)});
    return id;
}

bool EventList::RemoveListener(ListenerId id) {
    const auto it = std::find_if(runtime_.begin(), runtime_.end(),
                                 [id](const Listener& l) { return l.id == id; });
    if (id == 0 || it == runtime_.end()) {
        return false;
    }
    runtime_.erase(it);
    return true;
}

void EventList::Invoke() const {
    // Copies: a listener may change the list it was called from.
    std::vector<PersistentCall> persistent = persistent_;
    // The result is ignored on purpose of order: a call that fails or has lost its target does not
    // stop the ones after it. Each target is checked when its turn comes, so one destroyed by an
    // earlier listener is skipped.
    for (const PersistentCall& call : persistent) {
        InvokePersistent(call);
    }
    // Copied only after the scene listeners ran, so a run-time listener that one of them adds
    // still fires in this call. One added by a run-time listener waits for the next Invoke.
    std::vector<Listener> runtime = runtime_;
    for (const Listener& listener : runtime) {
        try {
            listener.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("engine: a listener failed: ") + e.what());
        }
    }
}

std::string CallOperation(Object& target, std::string_view method, std::span<const Value> args,
                          bool exactArguments) {
    // Game objects and components get their type info by different routes. Any other kind of
    // object leaves type null and ends in the "has no operation" message.
    const TypeInfo* type = nullptr;
    if (dynamic_cast<GameObject*>(&target)) {
        type = &TypeOf<GameObject>();
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        type = c->GetTypeInfo();
    }
    const OpInfo* op = type ? type->FindOp(method) : nullptr;
    if (!op) {
        return (type ? type->name : std::string("object")) + " has no operation " +
               std::string(method);
    }
    // Only a surplus is refused here. With arity 1 and two arguments, the exact mode returns an
    // error, while the default mode hands both to the operation. Too few arguments are passed on
    // in either mode.
    if (exactArguments && args.size() > op->arity) {
        return "takes " + std::to_string(op->arity) + " argument(s), got " +
               std::to_string(args.size());
    }
    // An operation reports failure by a non-empty string or by throwing; both come back to the
    // caller as text, and an empty string means success.
    std::string error;
    try {
        error = op->call(&target, args);
    } catch (const std::exception& e) {
        error = e.what();
    }
    return error;
}

bool InvokePersistent(const PersistentCall& call) {
    Object* target = call.target.Get();
    if (!target) {
        Log::Warning("engine: listener " + call.method + " skipped: its target is gone");
        return false;
    }
    std::string error = CallOperation(*target, call.method, call.args);
    if (!error.empty()) {
        Log::Error("engine: listener " + call.method + " on \"" + target->DisplayName() +
                   "\" failed: " + error);
        return false;
    }
    return true;
}

// The JSON type alone picks the kind of value: 2 becomes an int, 2.0 a float, an array a Vector3
// and an object a reference. The path p only serves error messages and nested readers.
void ReadValue(const Json& j, Value& out, ReadContext& c, const JsonPath& p) {
    switch (j.type()) {
        case Json::value_t::null:
            out = Value();
            break;
        case Json::value_t::boolean:
            out = Value(j.get<bool>());
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            int v = 0;
            FieldTraits<int>::Read(j, v, c, p);
            out = Value(v);
            break;
        }
        case Json::value_t::number_float:
            out = Value(j.get<float>());
            break;
        case Json::value_t::string:
            out = Value(j.get<std::string>());
            break;
        case Json::value_t::array: {
            Vector3 v{0, 0, 0};
            FieldTraits<Vector3>::Read(j, v, c, p);
            out = Value(v);
            break;
        }
        case Json::value_t::object:
            // The lambda keeps a reference to out and may run after this function has returned, so
            // the slot must neither move nor be destroyed before the context resolves it. Until
            // then out keeps its earlier value.
            c.DeferRef(j, p, [&out](Object* o) -> std::string {
                if (!o) {
                    return "reference does not resolve";
                }
                out = Value(Ref<Object>(o));
                return {};
            });
            break;
        default:
            ThrowType(p, "a number, boolean, string, [x, y, z] or reference", j);
    }
}

// Gives each kind of value the JSON form that ReadValue takes back: an empty value becomes null, a
// vector [x, y, z].
Json WriteValue(const Value& v) {
    struct V {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(int i) const { return i; }
        Json operator()(float f) const { return f; }
        Json operator()(bool b) const { return b; }
        Json operator()(const std::string& s) const { return s; }
        Json operator()(const Ref<Object>& r) const { return DescribeRef(r.Get()); }
        Json operator()(const Vector3& v) const { return Json::array({v.x, v.y, v.z}); }
    };
    return std::visit(V{}, v.Raw());
}

void CheckListenerShape(const Json& e, const JsonPath& ep) {
    if (!e.is_object()) {
        ThrowType(ep, "a listener object", e);
    }
    // Unknown keys are errors, so a misspelt "arg" is reported instead of quietly giving a
    // listener without arguments.
    for (auto it = e.begin(); it != e.end(); ++it) {
        if (it.key() != "target" && it.key() != "method" && it.key() != "args") {
            throw LoadError(ep.Key(it.key()), "a listener has no field \"" + it.key() + "\"");
        }
    }
    if (!e.contains("method") || !e["method"].is_string()) {
        throw LoadError(ep.Key("method"), "a listener needs a method name");
    }
    if (!e.contains("target") || !e["target"].is_object()) {
        throw LoadError(ep.Key("target"), "a listener needs a target reference");
    }
    // The arguments may be left out altogether; three pass, four throw.
    if (e.contains("args") && (!e["args"].is_array() || e["args"].size() > 3)) {
        throw LoadError(ep.Key("args"), "expected an array of at most three arguments");
    }
}

// Works in two passes. The first checks every entry and sizes its argument list; the second reads
// arguments and queues the targets, when no vector will grow any more. Whatever v held before is
// dropped, run-time listeners included.
void FieldTraits<EventList>::Read(const Json& j, EventList& v, ReadContext& c, const JsonPath& p) {
    if (!j.is_array()) {
        ThrowType(p, "an array of listeners", j);
    }
    v = EventList();
    // Built in place and kept stable: deferred references point into them.
    std::vector<PersistentCall> calls(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        JsonPath ep = p.Index(static_cast<int>(i));
        CheckListenerShape(e, ep);
        calls[i].method = e["method"].get<std::string>();
        if (e.contains("args")) {
            calls[i].args.resize(e["args"].size());
        }
    }
    // Adding can reallocate the list's storage, so no reference into it may be taken before this
    // loop ends.
    for (PersistentCall& call : calls) {
        v.AddPersistent(std::move(call));
    }
    // Now that the calls sit in their final place, read what refers into them.
    auto& stored = const_cast<std::vector<PersistentCall>&>(v.persistent());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        JsonPath ep = p.Index(static_cast<int>(i));
        PersistentCall& call = stored[i];
        std::string method = call.method;
        size_t argc = call.args.size();
        JsonPath tp = ep.Key("target");
        // Runs when the context resolves the target. The call is captured by reference, the name
        // and argument count by value. The target is stored only after every check passes;
        // otherwise the returned message says why and the target stays empty.
        c.DeferRef(e["target"], tp, [&call, method, argc](Object* o) -> std::string {
            if (!o) {
                return "reference does not resolve";
            }
            const TypeInfo* type = nullptr;
            if (dynamic_cast<GameObject*>(o)) {
                type = &TypeOf<GameObject>();
            } else if (auto* comp = dynamic_cast<Component*>(o)) {
                type = comp->GetTypeInfo();
            }
            const OpInfo* op = type ? type->FindOp(method) : nullptr;
            if (!op) {
                return (type ? type->name : std::string("the target")) + " has no operation " +
                       method;
            }
            // Stricter than firing: loading wants the exact count, so an operation of arity 1
            // refuses both zero and two arguments from scene data.
            if (op->arity != argc) {
                return method + " takes " + std::to_string(op->arity) +
                       " argument(s), the listener gives " + std::to_string(argc);
            }
            call.target = Ref<Object>(o);
            return {};
        });
        if (e.contains("args")) {
            for (size_t a = 0; a < argc; ++a) {
                ReadValue(e["args"][a], call.args[a], c, ep.Key("args").Index(static_cast<int>(a)));
            }
        }
    }
}

// Only scene listeners are written, since a run-time function has no form in data.
Json FieldTraits<EventList>::Write(const EventList& v) {
    Json out = Json::array();
    for (const PersistentCall& call : v.persistent()) {
        Json args = Json::array();
        for (const Value& a : call.args) {
            args.push_back(WriteValue(a));
        }
        out.push_back(
            {{"target", DescribeRef(call.target.Get())}, {"method", call.method}, {"args", args}});
    }
    return out;
}

// Used to duplicate a list along with its objects: targets and object arguments pass through the
// remap, other arguments are copied as they are. Run-time listeners are not carried over. As d is
// emptied before s is read, the two must be different lists.
void FieldTraits<EventList>::Copy(const EventList& s, EventList& d, const RefRemap& r) {
    d = EventList();
    for (const PersistentCall& call : s.persistent()) {
        PersistentCall copy = call;
        copy.target = Ref<Object>(r.Map(call.target.Get()));
        for (Value& a : copy.args) {
            if (Object* o = a.AsObject().Get()) {
                a = Value(Ref<Object>(r.Map(o)));
            }
        }
        d.AddPersistent(std::move(copy));
    }
}

}  // namespace tf
