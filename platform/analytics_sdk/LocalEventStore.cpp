/*
 * Keeps events in a database file and hands them back as structs or JSON lines. Append and
 * TryAppend build the row before taking the mutex, then AppendLocked inserts it; they differ in
 * how long they wait for the lock. db_, state_ and failing_ are guarded by that mutex, which the
 * methods ending in Locked expect to be held already. Shared gives its callers one instance per
 * path.
 */
#include "analytics_sdk/LocalEventStore.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "files/DataFolder.h"

namespace tf {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "events.db";

// Invalid UTF-8 can't go into JSON as it is; it becomes U+FFFD.
std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ParametersJson(const EventParameters& parameters) {
    Json object = Json::object();
    for (const EventParameter& p : parameters) {
        // A repeated name keeps its first position and takes the last value: a=1 followed by a=2
        // gives {"a":"2"}.
        object[p.name] = p.value;
    }
    return Dump(object);
}

std::string UtcNow() {
    using namespace std::chrono;
    // Seconds and fraction are both taken from this one value, so they can't straddle a second. A
    // remainder of 7 ms is padded to ".007Z".
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const std::time_t whole = system_clock::to_time_t(now);
    const auto millis = (now.time_since_epoch() % seconds(1)).count();
    std::tm utc{};
    // MakeEvent runs outside the lock, so the shared static buffer of plain gmtime would not do
    // here.
    gmtime_r(&whole, &utc);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    return std::string(text, length) + fraction;
}

StoredEvent MakeEvent(std::string_view channel, std::string_view name,
                      const EventParameters& parameters, std::optional<double> revenue) {
    StoredEvent event;
    event.time = UtcNow();
    event.channel = channel;
    event.name = name;
    event.parameters = ParametersJson(parameters);
    // NaN and infinity have no JSON number form; the event is kept without its revenue.
    if (revenue && std::isfinite(*revenue)) {
        event.revenue = revenue;
    }
    return event;
}

Json ToJson(const StoredEvent& event) {
    Json line = Json::object();
    line["id"] = event.id;
    line["time"] = event.time;
    line["channel"] = event.channel;
    line["name"] = event.name;
    // The store writes only JSON objects here; anything else (a file edited
    // by hand) is shown as the text it is.
    Json parameters = Json::parse(event.parameters, nullptr, false);
    // With exceptions off, a failed parse gives a discarded value, which is no object and so takes
    // the text branch, as a valid array would.
    line["parameters"] = parameters.is_object() ? parameters : Json(event.parameters);
    line["revenue"] = event.revenue ? Json(*event.revenue) : Json(nullptr);
    return line;
}

struct SharedSlot {
    std::mutex mutex;
    // Weak, so that the slot itself doesn't keep the store open.
    std::weak_ptr<LocalEventStore> store;
};

SharedSlot& Slot() {
    static SharedSlot slot;
    return slot;
}

}  // namespace

LocalEventStore::LocalEventStore(std::filesystem::path file) : file_(std::move(file)) {
    std::lock_guard lock(mutex_);
    OpenLocked();
}

std::filesystem::path LocalEventStore::DefaultFile() {
    return DataFolder::Path() / kFileName;
}

std::shared_ptr<LocalEventStore> LocalEventStore::Shared() {
    const std::filesystem::path file = DefaultFile();
    SharedSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    std::shared_ptr<LocalEventStore> store = slot.store.lock();
    // After a change of data folder the slot moves on to the new store, while holders of the old
    // one keep theirs.
    if (!store || store->File() != file) {
        store = std::make_shared<LocalEventStore>(file);
        slot.store = store;
    }
    return store;
}

// Expects mutex_ to be held. Afterwards state_ is Open exactly when db_ has a value, which the
// other methods test. Clearing failing_ lets the next failed insert be logged again.
void LocalEventStore::OpenLocked() {
    db_.reset();
    EventsDatabase::Problem problem = EventsDatabase::Problem::None;
    db_ = EventsDatabase::Open(file_, problem);
    if (db_) {
        state_ = State::Open;
    } else {
        state_ =
            problem == EventsDatabase::Problem::Permission ? State::NoPermission : State::Unusable;
    }
    failing_ = false;
}

bool LocalEventStore::AppendLocked(const StoredEvent& event) {
    if (!db_) {
        return false;
    }
    std::string error;
    const bool ok = db_->Insert(event, error);
    // Only the first failure in a row is logged: the results fail, fail, ok, fail give two
    // messages.
    if (!ok && !failing_) {
        Log::Error("analytics: cannot store event '" + event.name + "' in " + file_.string() +
                   ": " + error);
    }
    failing_ = !ok;
    return ok;
}

bool LocalEventStore::Append(std::string_view channel, std::string_view name,
                             const EventParameters& parameters, std::optional<double> revenue) {
    // The time is taken before waiting for the lock, so with several threads the order of ids can
    // differ slightly from the order of times.
    const StoredEvent event = MakeEvent(channel, name, parameters, revenue);
    std::lock_guard lock(mutex_);
    return AppendLocked(event);
}

bool LocalEventStore::TryAppend(std::chrono::milliseconds wait, std::string_view channel,
                                std::string_view name, const EventParameters& parameters,
                                std::optional<double> revenue) {
    const StoredEvent event = MakeEvent(channel, name, parameters, revenue);
    // This constructor needs a timed mutex. When the wait runs out the event is dropped without a
    // log line.
    std::unique_lock lock(mutex_, wait);
    return lock.owns_lock() && AppendLocked(event);
}

std::vector<StoredEvent> LocalEventStore::ReadAll() {
    std::vector<StoredEvent> rows;
    std::lock_guard lock(mutex_);
    // A store that isn't open reads as empty; CurrentState tells the two cases apart.
    if (!db_) {
        return rows;
    }
    std::string error;
    if (!db_->ReadAll(rows, error)) {
        Log::Error("analytics: cannot read the events in " + file_.string() + ": " + error);
    }
    return rows;
}

std::string LocalEventStore::ToJsonLines() {
    std::string text;
    // ReadAll releases the lock before returning its vector, so formatting doesn't hold up threads
    // that append.
    for (const StoredEvent& event : ReadAll()) {
        text += Dump(ToJson(event));
        text += '\n';
    }
    return text;
}

LocalEventStore::State LocalEventStore::CurrentState() {
    std::lock_guard lock(mutex_);
    return state_;
}

LocalEventStore::State LocalEventStore::Reopen() {
    std::lock_guard lock(mutex_);
    // An open database is kept as it is, so a repeated dependency check doesn't close it.
    if (!db_) {
        OpenLocked();
    }
    return state_;
}

}  // namespace tf
