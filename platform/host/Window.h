#pragma once

#include "host/HostOptions.h"

namespace tf {

// Opens the game window (1280x720, resizable, OpenGL) for a run without
// --headless. Returns false when there is no window to play in, with one log
// line saying why; the host then runs headless.
bool OpenWindow(const HostOptions& options);
// Closes the window OpenWindow opened, if any.
void CloseWindow();

}  // namespace tf
