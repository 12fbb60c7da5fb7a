/*
 * Lists a catalogue shark's fields for reflection and registers the record type.
 */
#include "progression/Shark.h"

namespace tf {

void Shark::Reflect(TypeBuilder<Shark>& t) {
    TF_FIELD(t, id);
    TF_FIELD(t, player);
    TF_FIELD(t, icon);
    TF_FIELD(t, price);
}

TF_REGISTER_RECORD(Shark)

}  // namespace tf
