#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Reflection.h"
#include "core/Value.h"

namespace tf {

namespace detail {
void InvokeValueCalls(const std::vector<PersistentCall>& calls, const Value& value);
void ReportListenerFailure(const char* what);
void ReadValueCalls(const Json& j, std::vector<PersistentCall>& out, ReadContext& c,
                    const JsonPath& p);
Json WriteValueCalls(const std::vector<PersistentCall>& calls);
void CopyValueCalls(const std::vector<PersistentCall>& s, std::vector<PersistentCall>& d,
                    const RefRemap& r);
}  // namespace detail

// Listeners of an event that hands a value over: an input field's text, a
// toggle's state. As with EventList, scene listeners stay and run first, in
// order, and RemoveAllListeners drops only those added at run time.
//
// In scene data a listener without "args" receives the event's value
// ({"target": {"ref": "Menu", "component": "MainMenu"}, "method": "SetName"}
// calls SetName(text)); one with "args" is called with those instead, like a
// button's listener. An operation without arguments can listen either way.
template <class T>
class ValueEvent {
public:
    using Listener = std::function<void(const T&)>;

    void AddListener(Listener fn) { runtime_.push_back(std::move(fn)); }
    void RemoveAllListeners() { runtime_.clear(); }
    void AddPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }
    void Invoke(const T& value) const {
        detail::InvokeValueCalls(persistent_, Value(value));
        // A copy: a listener may change the list it was called from.
        std::vector<Listener> runtime = runtime_;
        for (const Listener& fn : runtime) {
            try {
                fn(value);
            } catch (const std::exception& e) {
                detail::ReportListenerFailure(e.what());
            }
        }
    }
    const std::vector<PersistentCall>& persistent() const { return persistent_; }
    size_t runtimeCount() const { return runtime_.size(); }

private:
    template <class>
    friend struct FieldTraits;
    std::vector<PersistentCall> persistent_;
    std::vector<Listener> runtime_;
};

using StringEvent = ValueEvent<std::string>;
using BoolEvent = ValueEvent<bool>;
using FloatEvent = ValueEvent<float>;

template <class T>
struct FieldTraits<ValueEvent<T>> {
    static void Read(const Json& j, ValueEvent<T>& v, ReadContext& c, const JsonPath& p) {
        v.runtime_.clear();
        detail::ReadValueCalls(j, v.persistent_, c, p);
    }
    static Json Write(const ValueEvent<T>& v) { return detail::WriteValueCalls(v.persistent_); }
    static void Copy(const ValueEvent<T>& s, ValueEvent<T>& d, const RefRemap& r) {
        d.runtime_.clear();
        detail::CopyValueCalls(s.persistent_, d.persistent_, r);
    }
};

}  // namespace tf
