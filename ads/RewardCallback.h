#pragma once

#include <functional>

namespace tf {

// What a caller of a rewarded video hands over: called once with true after
// the video was watched to its end. Never called with false.
using RewardCallback = std::function<void(bool)>;

}  // namespace tf
