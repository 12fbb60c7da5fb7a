#pragma once

#include <functional>

#include "core/Reflection.h"

namespace tf {

// Game-wide statics (published instances, global flags) belong to the
// running engine: each one registered here is put back to the value it had
// when the program started whenever a new Engine is made, so one game, test
// or scene run never sees what an earlier engine left behind.
class EngineStatics {
public:
    template <class T>
    static bool Keep(T& variable) {
        Add([&variable, initial = variable] { variable = initial; });
        return true;
    }
    static void Add(std::function<void()> reset);
    // Puts every registered static back (the Engine's constructor calls it).
    static void ResetAll();
};

}  // namespace tf

// In a .cpp, at namespace scope: TF_ENGINE_STATIC(tf::QuestManager::ins)
#define TF_ENGINE_STATIC(variable)                                                         \
    namespace {                                                                            \
    [[maybe_unused]] const bool TF_CONCAT(tfEngineStatic_,                                 \
                                          __LINE__) = ::tf::EngineStatics::Keep(variable); \
    }

// In a .cpp, at namespace scope: TF_ENGINE_RESET(&tf::RenderSettings::Reset)
// runs the function whenever a new Engine is made.
#define TF_ENGINE_RESET(function)                                                                 \
    namespace {                                                                                   \
    [[maybe_unused]] const bool TF_CONCAT(tfEngineReset_,                                         \
                                          __LINE__) = (::tf::EngineStatics::Add(function), true); \
    }
