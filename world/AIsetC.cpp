/*
 * Disables the chase AI and hides its health canvas on death.
 */
#include "world/AIsetC.h"

namespace tf {

void AIsetC::Reflect(TypeBuilder<AIsetC>&) {}
TF_REGISTER(AIsetC)

void AIsetC::OnStatusDeath() {
    SetEnabled(false);
    ShowCanvas(false);
}

}  // namespace tf
