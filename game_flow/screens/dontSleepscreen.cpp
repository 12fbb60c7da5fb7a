/*
 * Sets the screen's sleep timeout to -1 on Start and marks its own object to outlive scene loads.
 */
#include "game_flow/screens/dontSleepscreen.h"

namespace tf {

namespace {
constexpr int kNeverSleep = -1;
}

void dontSleepscreen::Start() {
    Screen::sleepTimeout = kNeverSleep;
    DontDestroyOnLoad(&gameObject());
}

void dontSleepscreen::Reflect(TypeBuilder<dontSleepscreen>&) {}

TF_REGISTER(dontSleepscreen)

}  // namespace tf
