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
    if (NextObject) {
        NextObject->SetActive(true);
    }
}

void OnOFFObject::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (CurrentObject) {
        CurrentObject->SetActive(false);
    }
    // Each touch starts its own timer; the delayed call runs even when this
    // object was the one just hidden.
    Invoke("NextObjOnOFF", DisplayAfterTime);
}

}  // namespace tf
