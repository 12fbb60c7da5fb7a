/*
 * Registers the button's two references with reflection; there is no behaviour.
 */
#include "progression/BtnSharkData.h"

namespace tf {

void BtnSharkData::Reflect(TypeBuilder<BtnSharkData>& t) {
    TF_FIELD(t, imgShark);
    TF_FIELD(t, iconLock);
}

TF_REGISTER(BtnSharkData)

}  // namespace tf
