#pragma once

namespace tf {

// The tidefang program: reads the command line, sets up the data folder,
// log, preferences, content and random seed, boots the first scene and runs
// frames (headless at a fixed frame time), playing a bot script when given.
// Returns the exit status: 0 fine, 1 a script step failed, 2 a bad command
// line or a script or scene that cannot be read.
int RunHost(int argc, char** argv);

}  // namespace tf
