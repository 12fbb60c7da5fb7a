#include "world/OnOFFObject.h"

#include "physics/Collider.h"

namespace tf {

void OnOFFObject::Reflect(TypeBuilder<OnOFFObject>& t) {
    TF_FIELD(t, CurrentObject);
    TF_FIELD(t, NextObject);
    TF_FIELD(t, DisplayAfterTime);
    t.Op("NextObjOnOFF", &OnOFFObject::NextObjOnOFF);
}
TF_REGISTER(OnOFFObject)

void OnOFFObject::NextObjOnOFF() {
    Show(NextObject, true);
}

void OnOFFObject::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    Show(CurrentObject, false);
    // Each touch starts its own timer; the delayed call runs even when this
    // object was the one just hidden.
    Invoke("NextObjOnOFF", DisplayAfterTime);
}

}  // namespace tf
