/*
 * Lists the fields of the element row, resistance and hidden trait records for reflection, so a
 * field added to one of these structs needs its own line here as well.
 */
#include "player/StatusTypes.h"

namespace tf {

void elem::Reflect(TypeBuilder<elem>& t) {
    TF_FIELD(t, elementName);
    TF_FIELD(t, effective);
}
TF_REGISTER_RECORD(elem)

void Resist::Reflect(TypeBuilder<Resist>& t) {
    TF_FIELD(t, poisonResist);
    TF_FIELD(t, silenceResist);
    TF_FIELD(t, webResist);
    TF_FIELD(t, stunResist);
}
TF_REGISTER_RECORD(Resist)

void HiddenStat::Reflect(TypeBuilder<HiddenStat>& t) {
    TF_FIELD(t, doubleJump);
    TF_FIELD(t, drainTouch);
    TF_FIELD(t, autoGuard);
    TF_FIELD(t, mpReduce);
}
TF_REGISTER_RECORD(HiddenStat)

}  // namespace tf
