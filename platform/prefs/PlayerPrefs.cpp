/*
 * Routes the static preference calls to one shared PrefsStore. Most go through WithStore, which
 * takes the lock, opens the default file if no store is open and runs a small action on the store.
 * Open and Close take the same lock themselves, because WithStore would first open a default store
 * they don't want.
 */
#include "prefs/PlayerPrefs.h"

#include <memory>
#include <mutex>
#include <utility>

#include "files/DataFolder.h"
#include "prefs/PrefsStore.h"

namespace tf {
namespace {

struct State {
    std::mutex mutex;
    std::unique_ptr<PrefsStore> store;
};

State& Shared() {
    static State state;
    return state;
}

// Runs `action` on the open store, opening the default one first if needed.
template <class Action>
auto WithStore(Action&& action) {
    // The mutex isn't recursive, so an action must not call back into a PlayerPrefs function that
    // locks it.
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    if (!s.store) {
        s.store = std::make_unique<PrefsStore>(PlayerPrefs::DefaultFile());
    }
    return action(*s.store);
}

// T comes from the default's type and must match the stored type exactly: after SetFloat("volume",
// 1), GetInt("volume", 5) returns 5. The value is copied out under the lock, since another thread
// may change the entry once it is released.
template <class T>
T Get(std::string_view key, T defaultValue) {
    return WithStore([&](PrefsStore& store) {
        const PrefValue* value = store.Find(key);
        const T* typed = value ? std::get_if<T>(value) : nullptr;
        return typed ? *typed : std::move(defaultValue);
    });
}

void Set(std::string_view key, PrefValue value) {
    WithStore([&](PrefsStore& store) { store.Set(key, std::move(value)); });
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    // The default becomes a std::string so that T is the variant's string alternative.
    return Get(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    // True whatever type is stored, so a typed read of the key can still return its default.
    return WithStore([&](PrefsStore& store) { return store.Find(key) != nullptr; });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    WithStore([&](PrefsStore& store) { store.Erase(key); });
}

void PlayerPrefs::DeleteAll() {
    WithStore([](PrefsStore& store) { store.EraseAll(); });
}

void PlayerPrefs::Save() {
    // Every write is committed and synced as it happens.
}

void PlayerPrefs::Open(const std::filesystem::path& file) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // The old store closes first, so reopening the same file sees it whole.
    s.store.reset();
    s.store = std::make_unique<PrefsStore>(file);
}

void PlayerPrefs::Close() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.store.reset();
}

// Opens the default store if none is open, since the answer depends on how that went.
bool PlayerPrefs::IsPersistent() {
    return WithStore([](PrefsStore& store) { return store.Persistent(); });
}

std::filesystem::path PlayerPrefs::DefaultFile() {
    return DataFolder::Path() / "prefs.db";
}

}  // namespace tf
