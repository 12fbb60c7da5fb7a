/*
 * Builds the full-screen ad and runs its countdown. Create assembles the objects and connects the
 * two buttons to Close and Click, Update counts down and reports the end to the network once, and
 * Close reports the closing and destroys the whole tree. The flags finished and closed_ keep each
 * of those reports from being sent twice, and a null network_ turns them all off.
 */
#include "ads_sdk/LocalAdScreen.h"

#include <cmath>
#include <utility>

#include "ads_sdk/LocalAdNetwork.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace tf {
namespace {

// Anchors on opposite corners with no extra size make the rectangle follow its parent's size.
RectTransform* Stretch(GameObject* go) {
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    return r;
}

Text* AddLabel(GameObject* parent, const std::string& name, Vector2 anchor, int fontSize) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = {900, 120};
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white();
    // Labels lie over the buttons, so they must not catch presses meant for them.
    text->raycastTarget = false;
    return text;
}

std::string FormatTitle(AdUnitFormat format) {
    return std::string(AdUnitFormatName(format)) + " ad";
}

}  // namespace

LocalAdScreen* LocalAdScreen::Create(LocalAdNetwork& network, AdInfo info, float seconds) {
    GameObject* root = GameObject::Create(kObjectName);
    DontDestroyOnLoad(root);
    Stretch(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;

    // The advert covers the whole screen and takes every press under it.
    GameObject* advert = GameObject::Create("Advert", &root->transform());
    Stretch(advert);
    advert->AddComponent<Image>()->color = Color(0.05f, 0.08f, 0.15f, 1);
    auto* advertButton = advert->AddComponent<Button>();

    AddLabel(root, "Format", {0.5f, 0.6f}, 64)->text = FormatTitle(info.format);
    Text* countdown = AddLabel(root, "Countdown", {0.5f, 0.4f}, 48);

    GameObject* close = GameObject::Create("CloseButton", &root->transform());
    auto* cr = close->AddComponent<RectTransform>();
    cr->anchorMin = cr->anchorMax = cr->pivot = {1, 1};
    // With the pivot in the top right corner, the 96-unit button spans from 24 to 120 units in
    // from the top and right edges.
    cr->anchoredPosition = {-24, -24};
    cr->sizeDelta = {96, 96};
    close->AddComponent<Image>()->color = Color(0, 0, 0, 0.7f);
    auto* closeButton = close->AddComponent<Button>();
    AddLabel(close, "Label", {0.5f, 0.5f}, 48)->text = "X";

    auto* screen = root->AddComponent<LocalAdScreen>();
    screen->network_ = &network;
    // Moved only now, because the title above still reads info.format.
    screen->info = std::move(info);
    // A negative duration counts as 0, and the first Update then finishes the ad.
    screen->remaining = std::max(0.f, seconds);
    screen->countdownText = countdown;
    screen->ShowRemaining();

    // The listeners hold a Ref and test it, so a press that arrives once the screen is gone does
    // nothing.
    Ref<LocalAdScreen> self(screen);
    closeButton->onClick.AddListener([self] {
        if (self) {
            self->Close();
        }
    });
    advertButton->onClick.AddListener([self] {
        if (self) {
            self->Click();
        }
    });
    return screen;
}

void LocalAdScreen::Update() {
    // A closed screen stops counting, so an ad closed early can't earn its reward afterwards.
    if (finished || closed_) {
        return;
    }
    remaining -= Time::unscaledDeltaTime;
    if (remaining <= 0) {
        remaining = 0;
        // Set before the network is told, so the end is reported only once.
        finished = true;
        if (network_) {
            network_->ScreenFinished(*this);
        }
    }
    ShowRemaining();
}

void LocalAdScreen::ShowRemaining() {
    if (!countdownText) {
        return;
    }
    // Testing remaining as well covers a duration of 0, where Create calls this before Update has
    // set finished.
    if (finished || remaining <= 0) {
        countdownText->text = info.format == AdUnitFormat::Rewarded ||
                                      info.format == AdUnitFormat::RewardedInterstitial
                                  ? "Reward earned"
                                  : "You can close the ad";
        return;
    }
    // Rounded up, so 4.2 seconds shows 5 and 0.3 shows 1; a 0 is never displayed.
    countdownText->text = std::to_string(static_cast<int>(std::ceil(remaining)));
}

void LocalAdScreen::Close() {
    if (closed_) {
        return;
    }
    // Set before the report, so a handler that closes the screen again returns at once. Destroy
    // comes last because the handlers are still given this screen's info.
    closed_ = true;
    if (network_) {
        network_->ScreenClosed(*this);
    }
    Destroy(&gameObject());
}

void LocalAdScreen::Click() {
    if (network_ && !closed_) {
        network_->ScreenClicked(*this);
    }
}

void LocalAdScreen::Reflect(TypeBuilder<LocalAdScreen>& t) {
    TF_FIELD(t, remaining);
    TF_FIELD(t, finished);
    t.Op("Close", &LocalAdScreen::Close);
}

TF_REGISTER(LocalAdScreen)

}  // namespace tf
