/*
 * Runs the daily-reward panel on top of the DailyRewards kit, which decides when a claim is open
 * and how many days are claimed. Awake creates the kit and connects its notification; Claim asks
 * the kit for the day due, and OnClaimPrize pays out what that day gives. Update polls the kit for
 * the button and the countdown, while ShowDays redraws labels and marks after anything that may
 * change them. Items and coins both end up in the preference store.
 */
#include "game_flow/screens/DailyRewardsInterface.h"

#include <array>
#include <string_view>

#include "files/DataFolder.h"
#include "game_flow/GlobalAccess.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"
#include "ui/Sprite.h"

namespace tf {

namespace {

// The wardrobe items each item day unlocks; the names are the wardrobe's
// texture and object names.
struct ItemDay {
    int day;
    std::vector<std::string_view> items;
};

const std::array<ItemDay, 4>& ItemDays() {
    static const std::array<ItemDay, 4> days{{
        {2, {"mermaid-1", "bilkini-1", "hair-1"}},
        {4, {"m_CowboyHat01"}},
        {6, {"mermaid-2", "bilkini-2", "hair-2", "m_WitchHat01"}},
        {7,
         {"mermaid-3", "bilkini-3", "hair-3", "m_CandleHat01", "m_SharkHat01", "Line21", "Line23"}},
    }};
    return days;
}

// Null marks a coin day: OnClaimPrize uses this to choose between unlocking items and paying
// coins.
const ItemDay* ItemDayOf(int day) {
    for (const ItemDay& d : ItemDays()) {
        if (d.day == day) {
            return &d;
        }
    }
    return nullptr;
}

}  // namespace

void DailyRewardsInterface::Awake() {
    kit_ = std::make_unique<DailyRewards>(DataFolder::Path() / "daily.db");
    // The callback holds a Ref and looks the panel up when it runs, so a notification that comes
    // after the panel is gone does nothing.
    Ref<DailyRewardsInterface> self(this);
    kit_->onClaimPrize = [self](int day) {
        if (DailyRewardsInterface* panel = self.Get()) {
            panel->OnClaimPrize(day);
        }
    };
    ShowDays();
}

void DailyRewardsInterface::Update() {
    const bool open = kit_ && kit_->CanClaim();
    if (claimButton) {
        claimButton->interactable = open;
    }
    if (countdownText && kit_) {
        countdownText->text = open ? "Ready!" : "Next in " + kit_->Countdown();
    }
}

void DailyRewardsInterface::ShowDays() {
    const int claimed = kit_ ? kit_->ClaimedDays() : 0;
    for (size_t i = 0; i < dayLabels.size(); ++i) {
        // Reward days count from 1 and labels from 0: dayLabels[0] shows day 1. A label without a
        // reward entry keeps its text.
        const DailyReward* r = rewards ? rewards->Day(static_cast<int>(i) + 1) : nullptr;
        if (dayLabels[i] && r) {
            dayLabels[i]->text = r->label;
        }
    }
    for (size_t i = 0; i < claimedMarks.size(); ++i) {
        // With 3 days claimed, marks 0 to 2 show, which are days 1 to 3; the rest are hidden
        // again, so the marks also follow a count that drops.
        Show(claimedMarks[i], static_cast<int>(i) < claimed);
    }
}

// Pays nothing itself: the prize is given in OnClaimPrize through the kit's notification. A
// refused claim only logs the waiting time.
void DailyRewardsInterface::Claim() {
    if (kit_ && !kit_->Claim()) {
        Log::Info("daily rewards: next claim in " + kit_->Countdown());
    }
    ShowDays();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    Show(panelReward, true);
    const DailyReward* r = rewards ? rewards->Day(day) : nullptr;
    if (!r) {
        Log::Warning("daily rewards: no reward for day " + std::to_string(day));
        return;
    }
    if (imageReward) {
        imageReward->sprite = Sprite::Find(r->image);
    }
    // An item day ends here and pays no coins, whatever amount its table entry holds. The pop-up
    // then shows the entry's label instead of a coin sum.
    if (const ItemDay* items = ItemDayOf(day)) {
        if (textItem) {
            textItem->text = r->label;
        }
        for (std::string_view item : items->items) {
            // The item's name is itself the preference key, and 1 marks it unlocked, so the names
            // in ItemDays must match the wardrobe's exactly. Unlocking an item twice changes
            // nothing.
            PlayerPrefs::SetInt(item, 1);
        }
        return;
    }
    if (textItem) {
        textItem->text = std::to_string(r->amount) + " Coins";
    }
    // Adds to the balance read at this moment: 500 coins and an amount of 200 store 700.
    GlobalAccess::SetCurrentCoinAmount(GlobalAccess::CurrentCoinAmount() + r->amount);
}

void DailyRewardsInterface::ClosePrize() {
    Show(panelReward, false);
}

void DailyRewardsInterface::SceneLoad() {
    SceneManager::LoadScene("MainMenu");
}

void DailyRewardsInterface::AdvanceClock(int hours) {
    // Hours become seconds, 2 giving 7200. Widening before the multiplication keeps a large hour
    // count from overflowing int.
    DailyRewardClock::Advance(static_cast<int64_t>(hours) * 3600);
    ShowDays();
}

void DailyRewardsInterface::Reflect(TypeBuilder<DailyRewardsInterface>& t) {
    TF_FIELD(t, panelReward);
    TF_FIELD(t, textItem);
    TF_FIELD(t, imageReward);
    TF_FIELD(t, rewards);
    TF_FIELD(t, claimButton);
    TF_FIELD(t, countdownText);
    TF_FIELD(t, dayLabels);
    TF_FIELD(t, claimedMarks);
    t.Op("Claim", &DailyRewardsInterface::Claim);
    t.Op("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize);
    t.Op("ClosePrize", &DailyRewardsInterface::ClosePrize);
    t.Op("SceneLoad", &DailyRewardsInterface::SceneLoad);
    t.Op("AdvanceClock", &DailyRewardsInterface::AdvanceClock);
}

TF_REGISTER(DailyRewardsInterface)

}  // namespace tf
