#include "world/OnOFFObject.h"

#include "physics/Collider.h"

namespace tf {

void OnOFFObject::Reflect(TypeBuilder<OnOFFObject>& t) {
    t.Field("CurrentObject", &OnOFFObject::CurrentObject);
    t.Field("NextObject", &OnOFFObject::NextObject);
    t.Field("DisplayAfterTime", &OnOFFObject::DisplayAfterTime);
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
