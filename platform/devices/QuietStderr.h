#pragma once

namespace tf {

// While alive, whatever the process writes to its standard error goes
// nowhere. Sound drivers that find no device print pages of their own
// diagnostics there while SDL probes them; the game says it once instead.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace tf
