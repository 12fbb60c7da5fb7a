/*
 * Hooks the process-wide terminate handler so that an uncaught exception reaches the event store
 * before the program dies. The recorders share one Reporter, guarded by its mutex, which holds the
 * recorder in charge, its store and the handler that was installed before. SetArmed swaps the
 * handler in and out. OnTerminate copies what it needs from the Reporter, describes the exception,
 * logs and stores it, then passes control to the earlier handler.
 */
#include "analytics_sdk/FatalExceptionRecorder.h"

#include <cxxabi.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <typeinfo>

#include "core/Log.h"

namespace tf {
namespace {

// The process is ending; another thread busy in the store gets this long.
constexpr std::chrono::milliseconds kStoreWait{1000};

struct Reporter {
    std::mutex mutex;
    // Compared by address only, never dereferenced; null means OnTerminate is not installed.
    const FatalExceptionRecorder* armed = nullptr;
    std::shared_ptr<LocalEventStore> store;
    std::terminate_handler previous = nullptr;
};

Reporter& Shared() {
    static Reporter reporter;
    return reporter;
}

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// The type and message of the exception being handled, if there is one.
bool Describe(std::string& type, std::string& message) {
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        return false;
    }
    // An exception_ptr can't be inspected directly; rethrowing it gives access to the object and
    // its type.
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        type = Demangle(typeid(e).name());
        message = e.what();
    } catch (...) {
        const std::type_info* info = abi::__cxa_current_exception_type();
        type = info ? Demangle(info->name()) : "unknown";
        message = "";
    }
    return true;
}

[[noreturn]] void OnTerminate() {
    // Something failing in here would end up back here.
    static std::atomic<bool> entered{false};
    Reporter& r = Shared();
    std::terminate_handler next = nullptr;
    // Only the first entry reports. A later one leaves next null and goes straight to abort.
    if (!entered.exchange(true)) {
        std::shared_ptr<LocalEventStore> store;
        {
            std::lock_guard lock(r.mutex);
            store = r.store;
            next = r.previous;
        }
        try {
            std::string type;
            std::string message;
            if (store && Describe(type, message)) {
                Log::Error("analytics: uncaught exception reported as fatal: " + type + ": " +
                           message);
                store->TryAppend(kStoreWait, "crash", "fatal_exception",
                                 {{"type", type}, {"message", message}});
            }
        } catch (...) {
        }
    }
    if (next) {
        next();
    }
    std::abort();
}

}  // namespace

FatalExceptionRecorder::FatalExceptionRecorder(std::shared_ptr<LocalEventStore> store)
    : store_(std::move(store)) {}

FatalExceptionRecorder::~FatalExceptionRecorder() {
    SetArmed(false);
}

void FatalExceptionRecorder::SetArmed(bool armed) {
    Reporter& r = Shared();
    std::lock_guard lock(r.mutex);
    if (armed) {
        // The earlier handler is saved only when ours isn't installed yet. Saving again when a
        // second recorder takes over would make OnTerminate its own predecessor.
        if (r.armed == nullptr) {
            r.previous = std::set_terminate(OnTerminate);
        }
        r.armed = this;
        r.store = store_;
    } else if (r.armed == this) {
        std::set_terminate(r.previous);
        r.armed = nullptr;
        r.store.reset();
        r.previous = nullptr;
    }
}

void FatalExceptionRecorder::Prepare() {
    Shared();
}

bool FatalExceptionRecorder::Armed() const {
    Reporter& r = Shared();
    std::lock_guard lock(r.mutex);
    return r.armed == this;
}

}  // namespace tf
