/*
 * Compares a shared event counter with a threshold and, once it is reached, acts on the target and
 * may remove itself. The check runs at the start, on every update or through the registered
 * operation, depending on the flags. The counters are static, so all triggers read the same table.
 */
#include "player/GlobalConditionC.h"

namespace tf {

void GlobalConditionC::Reflect(TypeBuilder<GlobalConditionC>& t) {
    TF_FIELD(t, eventId);
    TF_FIELD(t, conditionValue);
    TF_FIELD(t, targetObject);
    TF_FIELD(t, eventAction);
    TF_FIELD(t, sendMsgTo);
    TF_FIELD(t, keepUpdate);
    TF_FIELD(t, checkFromStart);
    TF_FIELD(t, destroyWhenPass);
    t.Op("CheckCondition", &GlobalConditionC::CheckCondition);
}
TF_REGISTER(GlobalConditionC)

void GlobalConditionC::Start() {
    if (checkFromStart) {
        CheckCondition();
    }
}

void GlobalConditionC::Update() {
    // Without destroyWhenPass a passed condition acts again on every update; with Spawn that means
    // a new copy each time.
    if (keepUpdate) {
        CheckCondition();
    }
}

// Reaching the value is enough: with conditionValue 2, counters of 2 and 3 pass and 1 does not.
// The counter itself is left unchanged.
void GlobalConditionC::CheckCondition() {
    // A counter outside the table never passes.
    if (eventId < 0 || eventId >= static_cast<int>(eventVar.size()) ||
        eventVar[static_cast<size_t>(eventId)] < conditionValue) {
        return;
    }
    // An empty target skips the action only; the trigger can still remove itself below.
    if (GameObject* target = targetObject.Get()) {
        auto notify = [this](GameObject& receiver) {
            if (!sendMsgTo.empty()) {
                receiver.SendMessage(sendMsgTo);
            }
        };
        switch (eventAction) {
            case EvAction::Spawn:
                if (GameObject* copy =
                        Instantiate(*target, transform().position(), transform().rotation())) {
                    // The message goes to the new copy, not to the template.
                    notify(*copy);
                }
                break;
            case EvAction::Enable:
                target->SetActive(true);
                notify(*target);
                break;
            case EvAction::Delete:
                // A deleted target gets no message.
                Destroy(target);
                break;
            case EvAction::None:
                notify(*target);
                break;
        }
    }
    if (destroyWhenPass) {
        Destroy(&gameObject());
    }
}

}  // namespace tf

TF_ENGINE_STATIC(tf::GlobalConditionC::eventVar)
TF_ENGINE_STATIC(tf::GlobalConditionC::freezeAll)
TF_ENGINE_STATIC(tf::GlobalConditionC::freezePlayer)
TF_ENGINE_STATIC(tf::GlobalConditionC::interacting)
TF_ENGINE_STATIC(tf::GlobalConditionC::playerId)
