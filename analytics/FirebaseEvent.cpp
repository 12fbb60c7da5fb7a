/*
 * Ties a button to one analytics event. Awake finds the button, OnEnable subscribes to its clicks,
 * and each click runs CheckEvent, which sends eventName through FirebaseAnalytics::Ins.
 */
#include "analytics/FirebaseEvent.h"

#include "analytics/FirebaseAnalytics.h"

namespace tf {

void FirebaseEvent::Awake() {
    btnComp = GetComponent<Button>();
}

void FirebaseEvent::OnEnable() {
    if (Button* button = btnComp.Get()) {
        // The listener holds a Ref, checked at each click, because it may outlive this component.
        button->onClick.AddListener([self = Ref<FirebaseEvent>(this)] {
            if (FirebaseEvent* e = self.Get()) {
                e->CheckEvent();
            }
        });
    }
}

void FirebaseEvent::OnDisable() {
    Button* button = btnComp.Get();
    if (button && onButtonClick) {
        // Drops every listener added at run time, other components' too.
        button->onClick.RemoveAllListeners();
    }
}

void FirebaseEvent::CheckEvent() {
    // With no wrapper present the click is dropped silently.
    if (FirebaseAnalytics* analytics = FirebaseAnalytics::Ins.Get()) {
        analytics->LogEvent(eventName);
    }
}

void FirebaseEvent::Reflect(TypeBuilder<FirebaseEvent>& t) {
    TF_FIELD(t, onButtonClick);
    TF_FIELD(t, eventName);
    TF_FIELD(t, btnComp);
    t.Op("CheckEvent", &FirebaseEvent::CheckEvent);
}

TF_REGISTER(FirebaseEvent)

}  // namespace tf
