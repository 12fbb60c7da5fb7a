#pragma once

#include "core/Log.h"

namespace tf::bench {

// Keeps the log off the terminal while a benchmark runs.
struct QuietLog {
    QuietLog() { Log::SetStderr(false); }
    ~QuietLog() { Log::SetStderr(true); }
};

}  // namespace tf::bench
