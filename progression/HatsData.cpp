/*
 * Registers the hat record, object and price, with reflection.
 */
#include "progression/HatsData.h"

namespace tf {

void HatsData::Reflect(TypeBuilder<HatsData>& t) {
    TF_FIELD(t, HatObj);
    TF_FIELD(t, HatPrice);
}

TF_REGISTER_RECORD(HatsData)

}  // namespace tf
