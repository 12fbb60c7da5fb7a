#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Reflection.h"
#include "core/Value.h"

namespace tf {

// One listener stored in scene data: an operation of a component, or
// SetActive of a game object, with its arguments.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    std::vector<Value> args;
};

// Names one run-time listener of an EventList; no two listeners of the
// process share one, and 0 names none.
using ListenerId = uint64_t;

// A list of listeners that fire together: a button's onClick, a component's
// scene-configured callbacks. Listeners from scene data stay; those added at
// run time go one by one with RemoveListener, or all with RemoveAllListeners.
class EventList {
public:
    ListenerId AddListener(std::function<void()> fn);
    // Takes off the run-time listener with this id; false when the list does
    // not hold it (never added here, or removed already).
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners() { runtime_.clear(); }
    void AddPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }
    // Scene listeners first, in order, then run-time listeners, in the order
    // they were added. A listener removed during the call still runs in it.
    void Invoke() const;
    const std::vector<PersistentCall>& persistent() const { return persistent_; }
    size_t runtimeCount() const { return runtime_.size(); }

private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    std::vector<PersistentCall> persistent_;
    std::vector<Listener> runtime_;
};

// Calls one scene listener; logs and returns false when it cannot.
bool InvokePersistent(const PersistentCall& call);
// Calls the named operation on an object or component with the arguments.
// Returns "" or what went wrong.
// exactArguments: more arguments than the operation takes is an error (bot
// scripts); listeners may pass a value the operation ignores.
std::string CallOperation(Object& target, std::string_view method, std::span<const Value> args,
                          bool exactArguments = false);

// Scene data: [{"target": {"ref": "Panel"}, "method": "SetActive", "args": [false]}, ...]
template <>
struct FieldTraits<EventList> {
    static void Read(const Json& j, EventList& v, ReadContext& c, const JsonPath& p);
    static Json Write(const EventList& v);
    static void Copy(const EventList& s, EventList& d, const RefRemap& r);
};

// Checks one scene listener {"target": ..., "method": ..., "args": [...]}
// before it is read: an object, no other keys, at most three arguments.
void CheckListenerShape(const Json& listener, const JsonPath& path);

// A JSON value as an operation argument; object references are resolved
// through the context and land in the returned slot later.
void ReadValue(const Json& j, Value& out, ReadContext& c, const JsonPath& p);
Json WriteValue(const Value& v);

}  // namespace tf
