#pragma once

#include <string>

#include "ads_sdk/AdInfo.h"
#include "core/Core.h"

namespace tf {

class LocalAdNetwork;
class Text;

// The full-screen ad of the local ad network: a canvas on top of everything
// that names the format and counts down the seconds of the ad. The player
// (or a bot) closes it with its close button at any time; a rewarded format
// pays only when the countdown reached its end before the close. The
// countdown runs on real time, so it also runs while the game is paused.
class LocalAdScreen : public Behaviour {
public:
    TF_COMPONENT(LocalAdScreen, Behaviour)

    static constexpr const char* kObjectName = "AdScreen";
    static constexpr int kSortingOrder = 32000;

    AdInfo info;
    float remaining = 0;    // seconds left of the countdown
    bool finished = false;  // the countdown reached its end
    Ref<Text> countdownText;

    // Builds the screen in the current engine (persistent, so a scene load
    // does not take it away).
    static LocalAdScreen* Create(LocalAdNetwork& network, AdInfo info, float seconds);

    void Update() override;
    // The close button.
    void Close();
    // The advert itself, pressed.
    void Click();

    // The network goes away before the screen: the screen stays silent.
    void Detach() { network_ = nullptr; }

private:
    void ShowRemaining();

    LocalAdNetwork* network_ = nullptr;
    bool closed_ = false;
};

}  // namespace tf
