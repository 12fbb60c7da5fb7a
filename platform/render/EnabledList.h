#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace tf {

// The components of one type that are active and enabled right now, kept
// by their OnEnable/OnDisable, so the renderer walks them without scanning
// every object each frame. Order is the order they were enabled in.
template <class T>
class EnabledList {
public:
    static void Add(T* item) {
        auto& v = Items();
        if (std::find(v.begin(), v.end(), item) == v.end()) {
            v.push_back(item);
        }
    }
    static void Remove(T* item) {
        auto& v = Items();
        v.erase(std::remove(v.begin(), v.end(), item), v.end());
    }
    static std::span<T* const> All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace tf
