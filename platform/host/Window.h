#pragma once

#include "host/HostOptions.h"

namespace tf {

// Opens the game window for a run without --headless. Returns false when
// there is no window to play in; the host then runs headless.
bool OpenWindow(const HostOptions& options);

}  // namespace tf
