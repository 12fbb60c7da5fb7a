#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tf {

class Object;
class GameObject;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object goes.
struct Liveness {
    bool alive = true;
};
}  // namespace detail

// Thrown when game code dereferences a Ref whose target is absent. The engine
// catches it around every callback, logs it and carries on with the frame.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Base of everything that lives in a scene: game objects, components and
// loaded assets. Not copyable; owned by the engine (objects), by their game
// object (components) or by the asset registry (assets).
class Object {
public:
    Object() : life_(std::make_shared<detail::Liveness>()), instanceId_(NextId()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Creation order, unique for the process; also orders tag buckets.
    uint64_t GetInstanceID() const { return instanceId_; }
    // The name shown in logs: a game object's name, or a component's object name.
    virtual std::string DisplayName() const { return "Object"; }

    const std::shared_ptr<detail::Liveness>& Life() const { return life_; }
    // Marks the object dead for every Ref before it is actually freed.
    void MarkDestroyed() { life_->alive = false; }
    bool IsAlive() const { return life_->alive; }

private:
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
    std::shared_ptr<detail::Liveness> life_;
    uint64_t instanceId_;
};

// A weak handle to a scene object or component: the only way to hold one.
// It reads as null once its target is destroyed ("a destroyed instance counts
// as absent").
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            life_ = static_cast<const Object*>(target)->Life();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Get()) {
        if (ptr_) {
            life_ = static_cast<const Object*>(ptr_)->Life();
        }
    }

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    template <class U>
    bool operator==(const U* other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other);
    }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) {
            throw NullReferenceError("null reference: the object was destroyed or never set");
        }
        return *p;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Liveness> life_;
};

// Checked down-cast between reference types; null when the target is of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    if constexpr (std::is_base_of_v<T, U>) {
        return Ref<T>(r.Get());
    } else {
        return Ref<T>(dynamic_cast<T*>(r.Get()));
    }
}

}  // namespace tf
