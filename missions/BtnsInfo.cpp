#include "missions/BtnsInfo.h"

namespace tf {

void BtnsInfo::Reflect(TypeBuilder<BtnsInfo>& t) {
    t.Field("Obj", &BtnsInfo::Obj);
    t.Field("animatedHand", &BtnsInfo::animatedHand);
    t.Field("infoTxt", &BtnsInfo::infoTxt);
    t.Field("info", &BtnsInfo::info);
}
TF_REGISTER_RECORD(BtnsInfo)

}  // namespace tf
