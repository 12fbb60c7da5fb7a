#pragma once

#include <memory>

#include "analytics_sdk/LocalEventStore.h"

namespace tf {

// The local crash reporter: while armed, an exception that nothing catches
// (on any thread) is stored as a "fatal_exception" event on the "crash"
// channel, with its type and message, and logged, before the process ends
// the way it would have anyway (the terminate handler that was installed
// before takes over).
//
// One recorder reports at a time: arming one makes it the reporter, and
// disarming (or destroying) the reporter removes the handler again.
class FatalExceptionRecorder {
public:
    explicit FatalExceptionRecorder(std::shared_ptr<LocalEventStore> store);
    ~FatalExceptionRecorder();
    FatalExceptionRecorder(const FatalExceptionRecorder&) = delete;
    FatalExceptionRecorder& operator=(const FatalExceptionRecorder&) = delete;

    void SetArmed(bool armed);
    bool Armed() const;

    // Makes the recorders' shared state now. Whatever owns a recorder for
    // the whole program calls this before making its own static holder, so
    // the state outlives the recorder when statics are destroyed at exit.
    static void Prepare();

private:
    std::shared_ptr<LocalEventStore> store_;
};

}  // namespace tf
