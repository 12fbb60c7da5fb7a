#include "player/StatusTypes.h"

namespace tf {

void elem::Reflect(TypeBuilder<elem>& t) {
    t.Field("elementName", &elem::elementName);
    t.Field("effective", &elem::effective);
}
TF_REGISTER_RECORD(elem)

void Resist::Reflect(TypeBuilder<Resist>& t) {
    t.Field("poisonResist", &Resist::poisonResist);
    t.Field("silenceResist", &Resist::silenceResist);
    t.Field("webResist", &Resist::webResist);
    t.Field("stunResist", &Resist::stunResist);
}
TF_REGISTER_RECORD(Resist)

void HiddenStat::Reflect(TypeBuilder<HiddenStat>& t) {
    t.Field("doubleJump", &HiddenStat::doubleJump);
    t.Field("drainTouch", &HiddenStat::drainTouch);
    t.Field("autoGuard", &HiddenStat::autoGuard);
    t.Field("mpReduce", &HiddenStat::mpReduce);
}
TF_REGISTER_RECORD(HiddenStat)

}  // namespace tf
