#pragma once

#include <string>

#include "core/Log.h"
#include "host/BotScript.h"

namespace tf {

// The outcome of one check against the running game: whether it held, and
// what was seen (for the failure line).
struct CheckOutcome {
    bool ok = false;
    std::string saw;
};

// Looks at the current engine's scenes, the preference store, or the lines
// in `log` (everything logged since the script started).
CheckOutcome Evaluate(const Check& check, const LogCapture& log);

}  // namespace tf
