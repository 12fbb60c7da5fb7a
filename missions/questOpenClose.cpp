#include "missions/questOpenClose.h"

#include "ui/Image.h"

namespace tf {

void questOpenClose::Start() {
    if (!anim) {
        anim = GetComponent<Animator>();
    }
}

void questOpenClose::OpenClose() {
    bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (anim) {
        anim->Play(wasOpen ? "QuestSlide" : "QuestSlideR");
    }
    StartCoroutine(SwapIcon(wasOpen));
}

Coroutine questOpenClose::SwapIcon(bool closed) {
    co_await WaitForSeconds(kIconDelay);
    if (!openCloseBtn) {
        co_return;
    }
    // The button's own image shows the icon.
    if (auto* image = dynamic_cast<Image*>(openCloseBtn->target())) {
        image->sprite = questTray[closed ? 1 : 0];
    }
}

void questOpenClose::Reflect(TypeBuilder<questOpenClose>& t) {
    TF_FIELD(t, anim);
    TF_FIELD(t, isOpen);
    TF_FIELD(t, questTray);
    TF_FIELD(t, openCloseBtn);
    t.Op("OpenClose", &questOpenClose::OpenClose);
}
TF_REGISTER(questOpenClose)

}  // namespace tf
