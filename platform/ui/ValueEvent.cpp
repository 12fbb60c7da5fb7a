/*
 * Runs, loads, saves and copies the scene listeners of events that carry a value. Loading checks
 * the shape of the list, then defers each target reference, and only when that is resolved checks
 * that the operation exists and accepts the number of arguments. On invocation a listener with its
 * own arguments goes through InvokePersistent, while one without is handed the event's value. A
 * missing target or a reported error in the latter is logged, and the loop goes on to the next
 * listener.
 */
#include "ui/ValueEvent.h"

#include "core/GameObject.h"
#include "core/Log.h"

namespace tf::detail {
namespace {

// Looks up the operation by the target's reflected type. typeName is filled in even when the
// lookup fails, so that the caller can name the type in its message; a target that is neither a
// GameObject nor a Component has no type here and yields null.
const OpInfo* FindOperation(Object& target, std::string_view method, std::string& typeName) {
    const TypeInfo* type = nullptr;
    if (dynamic_cast<GameObject*>(&target)) {
        type = &TypeOf<GameObject>();
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        type = c->GetTypeInfo();
    }
    typeName = type ? type->name : std::string("the target");
    return type ? type->FindOp(method) : nullptr;
}

}  // namespace

void InvokeValueCalls(const std::vector<PersistentCall>& calls, const Value& value) {
    // A copy: a listener may change the list it was called from.
    std::vector<PersistentCall> copy = calls;
    for (const PersistentCall& call : copy) {
        if (!call.args.empty()) {
            InvokePersistent(call);
            continue;
        }
        Object* target = call.target.Get();
        if (!target) {
            Log::Warning("ui: listener " + call.method + " skipped: its target is gone");
            continue;
        }
        // The span views the caller's value as a list of one argument, without copying it.
        std::string error = CallOperation(*target, call.method, std::span<const Value>(&value, 1));
        if (!error.empty()) {
            Log::Error("ui: listener " + call.method + " on \"" + target->DisplayName() +
                       "\" failed: " + error);
        }
    }
}

void ReportListenerFailure(const char* what) {
    Log::Error(std::string("ui: a listener failed: ") + what);
}

void ReadValueCalls(const Json& j, std::vector<PersistentCall>& out, ReadContext& c,
                    const JsonPath& p) {
    if (!j.is_array()) {
        ThrowType(p, "an array of listeners", j);
    }
    out.clear();
    // Every entry goes through the shape check before the first reference is deferred.
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        JsonPath ep = p.Index(static_cast<int>(i));
        CheckListenerShape(e, ep);
    }
    // Sized once: the deferred references below point into the calls.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        JsonPath ep = p.Index(static_cast<int>(i));
        PersistentCall& call = out[i];
        call.method = e["method"].get<std::string>();
        size_t argc = e.contains("args") ? e["args"].size() : 0;
        call.args.resize(argc);
        std::string method = call.method;
        // call is captured by reference, so out must not be resized or destroyed until the
        // deferred references have run. The returned string is the error; an empty one means the
        // target was accepted.
        c.DeferRef(e["target"], ep.Key("target"), [&call, method, argc](Object* o) -> std::string {
            if (!o) {
                return "reference does not resolve";
            }
            std::string typeName;
            const OpInfo* op = FindOperation(*o, method, typeName);
            if (!op) {
                return typeName + " has no operation " + method;
            }
            // No arguments: the operation receives the event's value, if it takes one.
            bool fits = op->arity == argc || (argc == 0 && op->arity == 1);
            // With no args, an arity of 0 or 1 fits. With two args only arity 2 does; an operation
            // of arity 1 is refused as taking 1 argument(s) where the listener gives 2.
            if (!fits) {
                return method + " takes " + std::to_string(op->arity) +
                       " argument(s), the listener gives " + std::to_string(argc);
            }
            call.target = Ref<Object>(o);
            return {};
        });
        for (size_t a = 0; a < argc; ++a) {
            ReadValue(e["args"][a], call.args[a], c, ep.Key("args").Index(static_cast<int>(a)));
        }
    }
}

Json WriteValueCalls(const std::vector<PersistentCall>& calls) {
    Json out = Json::array();
    for (const PersistentCall& call : calls) {
        Json entry = {{"target", DescribeRef(call.target.Get())}, {"method", call.method}};
        // Leaving "args" out keeps the meaning on reading back: the listener again receives the
        // event's value.
        if (!call.args.empty()) {
            Json args = Json::array();
            for (const Value& a : call.args) {
                args.push_back(WriteValue(a));
            }
            entry["args"] = args;
        }
        out.push_back(entry);
    }
    return out;
}

void CopyValueCalls(const std::vector<PersistentCall>& s, std::vector<PersistentCall>& d,
                    const RefRemap& r) {
    // s and d must be different lists, since clearing d would otherwise empty s before it is read.
    d.clear();
    for (const PersistentCall& call : s) {
        PersistentCall copy = call;
        copy.target = Ref<Object>(r.Map(call.target.Get()));
        for (Value& a : copy.args) {
            // Object arguments are remapped like the target, so that a copy does not keep pointing
            // at the originals; an argument with no object behind it stays as copied.
            if (Object* o = a.AsObject().Get()) {
                a = Value(Ref<Object>(r.Map(o)));
            }
        }
        d.push_back(std::move(copy));
    }
}

}  // namespace tf::detail
