/*
 * Exposes the shark list to reflection and registers the record type.
 */
#include "progression/SharkData.h"

namespace tf {

void SharkData::Reflect(TypeBuilder<SharkData>& t) {
    TF_FIELD(t, shark);
}

TF_REGISTER_RECORD(SharkData)

}  // namespace tf
