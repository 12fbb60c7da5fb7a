#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics_sdk/EventParameter.h"
#include "analytics_sdk/EventsDatabase.h"
#include "analytics_sdk/StoredEvent.h"

namespace tf {

// Where the local analytics SDKs keep what they are sent, instead of
// uploading it: events.db in the data folder, one row per event (see
// EventsDatabase for the table). An event is on disk when Append returns.
//
// When the file can't be used the store keeps nothing and says so once in
// the log; Reopen tries again. Safe to call from any thread.
class LocalEventStore {
public:
    enum class State { Open, NoPermission, Unusable };

    // Opens (or creates) the database in `file` now.
    explicit LocalEventStore(std::filesystem::path file);
    LocalEventStore(const LocalEventStore&) = delete;
    LocalEventStore& operator=(const LocalEventStore&) = delete;

    // events.db in DataFolder::Path().
    static std::filesystem::path DefaultFile();
    // The store of DefaultFile(), shared by everyone who holds it and closed
    // when the last holder lets go. A change of data folder gives a new one.
    static std::shared_ptr<LocalEventStore> Shared();

    // Stores one event stamped with the current time, each in its own
    // transaction. `parameters` become a JSON object of text values (bytes
    // that aren't UTF-8 are replaced by U+FFFD there). A non-finite revenue
    // is stored as none. False when nothing was stored; a failure is logged
    // once until storing works again.
    bool Append(std::string_view channel, std::string_view name,
                const EventParameters& parameters = {}, std::optional<double> revenue = {});
    // The same, giving up after `wait` when another thread holds the store,
    // for callers that must not block for good (the process is ending).
    bool TryAppend(std::chrono::milliseconds wait, std::string_view channel, std::string_view name,
                   const EventParameters& parameters = {}, std::optional<double> revenue = {});

    // Every stored event, oldest first.
    std::vector<StoredEvent> ReadAll();
    // ReadAll as JSON, one object per line, each ending in '\n':
    //   {"id":1,"time":"...","channel":"analytics","name":"...","parameters":{...},"revenue":null}
    std::string ToJsonLines();

    State CurrentState();
    // Opens the database again if it isn't open; the resulting state.
    State Reopen();

    const std::filesystem::path& File() const { return file_; }

private:
    bool AppendLocked(const StoredEvent& event);
    void OpenLocked();

    const std::filesystem::path file_;
    std::timed_mutex mutex_;
    std::optional<EventsDatabase> db_;
    State state_ = State::Unusable;
    bool failing_ = false;
};

}  // namespace tf
