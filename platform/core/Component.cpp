/*
 * Passes a component's calls on to its game object, and a behaviour's sequences and delayed calls
 * on to the current engine. The behaviour hands itself over as the owner, which is how
 * StopAllCoroutines and CancelInvoke find what belongs to it. Calls by method name go through
 * BindOp first, which turns the name into a callable.
 */
#include "core/Component.h"

#include "core/Engine.h"
#include "core/Log.h"

namespace tf {

// Usable before the component is attached, unlike tag, CompareTag and SendMessage, which need a
// game object.
std::string Component::DisplayName() const {
    return gameObject_ ? gameObject_->name : std::string("component");
}

std::string_view Component::TypeNameOf() const {
    return typeInfo_ ? std::string_view(typeInfo_->name) : std::string_view("component");
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SendMessage(std::string_view name, const Value& arg) const {
    gameObject_->SendMessage(name, arg);
}

void Behaviour::Reflect(TypeBuilder<Behaviour>& t) {
    t.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

// With an engine and a game object the engine carries out the switch; otherwise just the flag is
// stored.
void Behaviour::SetEnabled(bool value) {
    if (Engine* e = Engine::TryCurrent(); e && gameObject_) {
        e->SetBehaviourEnabled(*this, value);
    } else {
        enabled_ = value;
    }
}

// A started sequence runs up to its first wait before this returns. A refused one yields an empty
// handle.
CoroutineHandle Behaviour::StartCoroutine(Coroutine seq) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("engine: a sequence of " + std::string(TypeNameOf()) + " on \"" + DisplayName() +
                   "\" could not start because its object is inactive");
        return {};
    }
    return Engine::Current().Coroutines().Start(*this, std::move(seq));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    Engine::Current().Coroutines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    Engine::Current().Coroutines().StopAll(*this);
}

void Behaviour::Invoke(std::function<void()> fn, float delay) {
    // The empty name marks a call that was not made by method name, and the period of 0 one that
    // does not repeat.
    Engine::Current().AddInvoke(*this, std::move(fn), {}, delay, 0);
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float period) {
    if (period <= 0) {
        Log::Error("engine: InvokeRepeating on \"" + DisplayName() + "\" needs a period above 0");
        return;
    }
    Engine::Current().AddInvoke(*this, std::move(fn), {}, delay, period);
}

// The name is looked up when the call is scheduled, so a wrong one is logged at once and not when
// the delay ends. The result holds this and the operation by plain pointer and must not outlive
// them.
std::function<void()> Behaviour::BindOp(std::string_view method) {
    const OpInfo* op = typeInfo_ ? typeInfo_->FindOp(method) : nullptr;
    if (!op || op->arity != 0) {
        Log::Error("engine: " + std::string(TypeNameOf()) + " has no operation " +
                   std::string(method) + " without arguments to invoke");
        return {};
    }
    return [this, op] { op->call(static_cast<Object*>(this), {}); };
}

void Behaviour::Invoke(std::string_view method, float delay) {
    if (auto fn = BindOp(method)) {
        Engine::Current().AddInvoke(*this, std::move(fn), std::string(method), delay, 0);
    }
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float period) {
    // Tested before the lookup, so a bad period is the one error logged.
    if (period <= 0) {
        Log::Error("engine: InvokeRepeating of " + std::string(method) + " needs a period above 0");
        return;
    }
    if (auto fn = BindOp(method)) {
        Engine::Current().AddInvoke(*this, std::move(fn), std::string(method), delay, period);
    }
}

void Behaviour::CancelInvoke() {
    Engine::Current().CancelInvokes(*this, {}, true);
}

void Behaviour::CancelInvoke(std::string_view method) {
    Engine::Current().CancelInvokes(*this, method, false);
}

bool Behaviour::IsInvoking() const {
    return Engine::Current().HasInvoke(*this, {}, true);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return Engine::Current().HasInvoke(*this, method, false);
}

}  // namespace tf
