#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tf::nrbf {

// A member array; nullopt is a null reference.
using Int32Array = std::optional<std::vector<int32_t>>;
using BoolArray = std::optional<std::vector<bool>>;

// The value of one class member. The alternative fixes the member's declared
// type, so a null array still knows its element type.
using Value = std::variant<int32_t, bool, Int32Array, BoolArray>;

struct Member {
    std::string name;
    Value value;
    bool operator==(const Member&) const = default;
};

// One serialized object of a plain class: its class name and its members in
// declaration order.
struct ClassRecord {
    std::string name;
    std::vector<Member> members;

    // The member called `member`, or null.
    const Member* Find(std::string_view member) const {
        for (const Member& m : members) {
            if (m.name == member) {
                return &m;
            }
        }
        return nullptr;
    }
    // The value of `member` if it exists and holds a T, else null.
    template <class T>
    const T* Get(std::string_view member) const {
        const Member* m = Find(member);
        return m ? std::get_if<T>(&m->value) : nullptr;
    }

    bool operator==(const ClassRecord&) const = default;
};

// A value or the reason there is none.
template <class T>
struct Result {
    std::optional<T> value;
    std::string error;  // empty on success

    static Result Ok(T v) { return Result{std::move(v), {}}; }
    static Result Fail(std::string message) { return Result{std::nullopt, std::move(message)}; }

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
};

}  // namespace tf::nrbf
