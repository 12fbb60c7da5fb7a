#include "player/AIfriendC.h"

namespace tf {

void AIfriendC::Reflect(TypeBuilder<AIfriendC>& t) {
    TF_FIELD(t, master);
}
TF_REGISTER(AIfriendC)

}  // namespace tf
