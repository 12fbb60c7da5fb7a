#include "player/AIfriendC.h"

namespace tf {

void AIfriendC::Reflect(TypeBuilder<AIfriendC>& t) {
    t.Field("master", &AIfriendC::master);
}
TF_REGISTER(AIfriendC)

}  // namespace tf
