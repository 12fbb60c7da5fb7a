#include "player/DamagePopupC.h"

namespace tf {

void DamagePopupC::Reflect(TypeBuilder<DamagePopupC>& t) {
    t.Field("targetScreenPosition", &DamagePopupC::targetScreenPosition);
    t.Field("damage", &DamagePopupC::damage);
    t.Field("duration", &DamagePopupC::duration);
    t.Field("glide", &DamagePopupC::glide);
    t.Field("fontStyle", &DamagePopupC::fontStyle);
}
TF_REGISTER(DamagePopupC)

}  // namespace tf
