#include "missions/questOpenClose.h"

#include "ui/Image.h"

namespace tf {

namespace {
// The state machine's boolean that the mission controller's toggle inverts.
constexpr const char* kOpen = "Open";
}  // namespace

void questOpenClose::Start() {
    if (!anim) {
        anim = GetComponent<Animator>();
    }
}

void questOpenClose::OnEnable() {
    if (!anim) {
        anim = GetComponent<Animator>();
    }
    if (tuckAfter <= 0) {
        return;
    }
    // Shown again: it slides in from the edge with the objective, then
    // makes way for the game.
    isOpen = true;
    if (auto* rect = GetComponent<RectTransform>(); rect && Slides()) {
        rect->anchoredPosition = closedPosition;
    }
    if (anim && anim->HasParameter(kOpen)) {
        anim->SetBool(kOpen, true);
    }
    StartCoroutine(TuckLater(presses_));
}

void questOpenClose::Update() {
    // The mission controller's toggle flips the state machine's "Open";
    // the tray follows it as if its own button had been pressed.
    if (anim && anim->HasParameter(kOpen) && anim->GetBool(kOpen) != isOpen) {
        ++presses_;
        Toggle();
    }
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !Slides()) {
        return;
    }
    const Vector2 target = isOpen ? openPosition : closedPosition;
    const float speed = glm::length(openPosition - closedPosition) / std::max(slideTime, 0.01f);
    const Vector2 gap = target - rect->anchoredPosition;
    const float step = speed * Time::deltaTime;
    const float left = glm::length(gap);
    rect->anchoredPosition = left <= step ? target : rect->anchoredPosition + gap * (step / left);
}

void questOpenClose::OpenClose() {
    ++presses_;
    Toggle();
}

void questOpenClose::Toggle() {
    bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (anim) {
        anim->Play(wasOpen ? "QuestSlide" : "QuestSlideR");
        if (anim->HasParameter(kOpen)) {
            anim->SetBool(kOpen, isOpen);
        }
    }
    StartCoroutine(SwapIcon(wasOpen));
}

Coroutine questOpenClose::TuckLater(int pressesWhenShown) {
    co_await WaitForSeconds(tuckAfter);
    // A player who has used the toggle since decides for himself.
    if (isOpen && presses_ == pressesWhenShown) {
        Toggle();
    }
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
    TF_FIELD(t, openPosition);
    TF_FIELD(t, closedPosition);
    TF_FIELD(t, slideTime);
    TF_FIELD(t, tuckAfter);
    t.Op("OpenClose", &questOpenClose::OpenClose);
}
TF_REGISTER(questOpenClose)

}  // namespace tf
