#pragma once

#include <ostream>

namespace tf {

// What `tidefang --events` prints: every event in the default event store
// (LocalEventStore::DefaultFile()) as JSON lines, oldest first. No store yet
// prints nothing; a corrupt one is moved aside as the game would do (with
// the warning in the log) and prints nothing either. Returns the process
// exit code: 0, or 1 when the store exists but can't be opened (the reason
// is in the log).
int PrintStoredEvents(std::ostream& out);

}  // namespace tf
