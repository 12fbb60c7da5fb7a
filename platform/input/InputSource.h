#pragma once

#include "input/InputFrame.h"

namespace tf {

// A device or driver that feeds the virtual controls: keyboard, mouse,
// gamepad, touch screen, the bot script. Once per frame, before anything else
// runs, the input system asks every source to write what it holds now into
// the frame. A source that works from events (a window's key events) keeps
// its own held state between polls and reports taps for keys that went down
// and up again in between.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace tf
