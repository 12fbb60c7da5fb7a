/*
 * Registers the glasses record, object and price, with reflection.
 */
#include "progression/GlassesData.h"

namespace tf {

void GlassesData::Reflect(TypeBuilder<GlassesData>& t) {
    TF_FIELD(t, GlassesObj);
    TF_FIELD(t, GlassesPrice);
}

TF_REGISTER_RECORD(GlassesData)

}  // namespace tf
