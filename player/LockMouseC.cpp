/*
 * Locks the cursor and hides it once, in Start; nothing here releases it.
 */
#include "player/LockMouseC.h"

#include "input/Cursor.h"

namespace tf {

void LockMouseC::Reflect(TypeBuilder<LockMouseC>&) {}
TF_REGISTER(LockMouseC)

void LockMouseC::Start() {
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
}

}  // namespace tf
