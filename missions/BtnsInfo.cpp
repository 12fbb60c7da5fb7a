/*
 * Registers the four fields of a tutorial step by name.
 */
#include "missions/BtnsInfo.h"

namespace tf {

void BtnsInfo::Reflect(TypeBuilder<BtnsInfo>& t) {
    TF_FIELD(t, Obj);
    TF_FIELD(t, animatedHand);
    TF_FIELD(t, infoTxt);
    TF_FIELD(t, info);
}
TF_REGISTER_RECORD(BtnsInfo)

}  // namespace tf
