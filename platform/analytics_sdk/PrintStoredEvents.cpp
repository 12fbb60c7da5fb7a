/*
 * Dumps the default event store to a stream as JSON lines and turns the outcome into an exit code.
 */
#include "analytics_sdk/PrintStoredEvents.h"

#include <filesystem>
#include <system_error>

#include "analytics_sdk/LocalEventStore.h"

namespace tf {

int PrintStoredEvents(std::ostream& out) {
    const std::filesystem::path file = LocalEventStore::DefaultFile();
    std::error_code ec;
    // Tested first because constructing the store would create the file.
    if (!std::filesystem::exists(file, ec)) {
        return 0;
    }
    LocalEventStore store(file);
    if (store.CurrentState() != LocalEventStore::State::Open) {
        return 1;
    }
    out << store.ToJsonLines();
    out.flush();
    return out ? 0 : 1;
}

}  // namespace tf
