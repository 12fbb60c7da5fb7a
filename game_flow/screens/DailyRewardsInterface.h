#pragma once

#include <memory>
#include <vector>

#include "core/Core.h"
#include "kits/DailyRewards.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace tf {

// The daily-reward panel: the days of the reward table with the claimed ones
// marked, the waiting time until the next claim, and what a claim gives:
// coins on coin days, wardrobe items on days 2, 4, 6 and 7.
class DailyRewardsInterface : public Behaviour {
public:
    TF_COMPONENT(DailyRewardsInterface, Behaviour)

    Ref<GameObject> panelReward;  // the reward pop-up
    Ref<Text> textItem;
    Ref<Image> imageReward;
    Ref<DailyRewardTable> rewards;              // the kit's reward entries
    Ref<Button> claimButton;                    // interactable while a claim is open
    Ref<Text> countdownText;                    // waiting time until the next claim
    std::vector<Ref<Text>> dayLabels;           // one per shown day
    std::vector<Ref<GameObject>> claimedMarks;  // one per shown day

    void Awake() override;
    void Update() override;

    // The claim button: claims the day that is due, if any.
    void Claim();
    // The kit's claim notification.
    void OnClaimPrize(int day);
    void ClosePrize();
    void SceneLoad();
    // Moves the reward clock on (tests, bot scripts, the debug console).
    void AdvanceClock(int hours);

    DailyRewards* kit() const { return kit_.get(); }

private:
    void ShowDays();
    std::unique_ptr<DailyRewards> kit_;
};

}  // namespace tf
