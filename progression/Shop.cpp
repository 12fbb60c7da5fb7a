/*
 * Runs the shark shop from the catalogue in sharkData, where a shark's index ties together its
 * entry, its list button and the stored current player. Start grants the first shark, shows the
 * current one and builds the buttons; a press goes to PickShark, which sets the index that Buy and
 * AfterVideo later act on. Both of those go through Own, which writes the ownership preference and
 * updates the screen. Video rewards come back through the callback made in AskVideo.
 */
#include "progression/Shop.h"

#include <string>

#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "kits/Tween.h"
#include "prefs/PlayerPrefs.h"
#include "progression/BtnSharkData.h"
#include "progression/RewardedVideo.h"
#include "scene/SceneManager.h"
#include "ui/Button.h"

namespace tf {

namespace {
constexpr float kCountSeconds = 3;
}

// Null for an index outside the catalogue, so callers can pass on stored or scene-given numbers
// and test the result once.
const Shark* Shop::Entry(int i) const {
    if (i < 0 || i >= static_cast<int>(sharkData.shark.size())) {
        return nullptr;
    }
    return &sharkData.shark[static_cast<size_t>(i)];
}

void Shop::Awake() {
    ins = this;
}

void Shop::Start() {
    if (const Shark* first = Entry(0)) {
        // Done before BuildList, which reads this flag to decide whether the first button shows a
        // lock.
        PlayerPrefs::SetInt(first->id, 1);
    }
    if (txtCoins) {
        txtCoins->text = std::to_string(GlobalAccess::CurrentCoinAmount());
    }
    currentPlayer = GlobalAccess::CurrentPlayer();
    ShowModel(currentPlayer);
    ShowOwned(true);
    // The mode was opened on an earlier visit; the same step opens its button again.
    if (PlayerPrefs::GetInt(PrefKeys::Mode) == 1) {
        AfterVideoUnlockMode();
    }
    BuildList();
    if (txtCoins) {
        countUp_ = Tweens::CountTo(*txtCoins, GlobalAccess::CurrentCoinAmount(), kCountSeconds);
    }
}

void Shop::BuildList() {
    if (!btnShark || !btnSharkSpawnPoint) {
        Log::Warning("Shop: no list-button template or container");
        return;
    }
    for (int i = 0; i < static_cast<int>(sharkData.shark.size()); ++i) {
        const Shark& entry = sharkData.shark[static_cast<size_t>(i)];
        GameObject* button = Instantiate(*btnShark, &btnSharkSpawnPoint->transform());
        button->name = std::to_string(i);
        // Buttons are added in catalogue order without gaps, so btnSharkList[i] belongs to shark
        // i; Own relies on it.
        btnSharkList.emplace_back(button);
        if (auto* parts = button->GetComponent<BtnSharkData>()) {
            if (parts->imgShark) {
                parts->imgShark->sprite = entry.icon;
            }
            Show(parts->iconLock, PlayerPrefs::GetInt(entry.id) != 1);
        }
        if (auto* press = button->GetComponentInChildren<Button>(true)) {
            // The listener keeps a Ref and tests it on each press, so it does nothing once the
            // shop is gone.
            Ref<Shop> self(this);
            press->onClick.AddListener([self, i] {
                if (Shop* shop = self.Get()) {
                    shop->PickShark(i);
                }
            });
        }
    }
}

void Shop::ShowModel(int i) {
    // Only one model stands on the stage: the old one goes first, even when entry i has no model
    // to replace it.
    if (spawnedPlayer) {
        Destroy(spawnedPlayer.Get());
        spawnedPlayer = nullptr;
    }
    const Shark* entry = Entry(i);
    if (!entry || !entry->player || !spawnPoint) {
        return;
    }
    spawnedPlayer = Instantiate(*entry->player, spawnPoint.Get());
}

void Shop::ShowOwned(bool owned) {
    Show(btnBuy, !owned);
    Show(btnPlay, owned);
}

void Shop::PickShark(int i) {
    const Shark* entry = Entry(i);
    if (!entry) {
        return;
    }
    // Set for locked sharks too, since Buy needs to know which one is meant; only an owned one
    // becomes the current player.
    currentSharkIndex = i;
    ShowModel(i);
    if (PlayerPrefs::GetInt(entry->id) == 1) {
        ShowOwned(true);
        GlobalAccess::SetCurrentPlayer(i);
        return;
    }
    ShowOwned(false);
    if (txtSharkPrice) {
        txtSharkPrice->text = std::to_string(entry->price);
    }
}

// Makes shark i the player's own and the one played, its lock mark off.
void Shop::Own(int i) {
    const Shark* entry = Entry(i);
    if (!entry) {
        return;
    }
    GlobalAccess::SetCurrentPlayer(i);
    PlayerPrefs::SetInt(entry->id, 1);
    // The list is empty when BuildList had no template or container, and the shark must still
    // become the player's.
    if (i < static_cast<int>(btnSharkList.size()) && btnSharkList[static_cast<size_t>(i)]) {
        if (auto* parts = btnSharkList[static_cast<size_t>(i)]->GetComponent<BtnSharkData>()) {
            Show(parts->iconLock, false);
        }
    }
    ShowOwned(true);
}

void Shop::Buy() {
    const Shark* entry = Entry(currentSharkIndex);
    if (!entry) {
        return;
    }
    const int balance = GlobalAccess::CurrentCoinAmount();
    // A balance equal to the price is enough: 500 coins buy a shark at 500 and leave 0.
    if (balance < entry->price) {
        Show(pnlCoinsNotEnough, true);
        return;
    }
    GlobalAccess::SetCurrentCoinAmount(balance - entry->price);
    Own(currentSharkIndex);
    // The label follows the wallet, so the player sees what the shark cost.
    ShowBalance();
}

void Shop::ShowBalance() {
    // A count still running from Start would write over the new balance.
    countUp_.Kill();
    if (txtCoins) {
        txtCoins->text = std::to_string(GlobalAccess::CurrentCoinAmount());
    }
}

void Shop::WatchVideo() {
    AskVideo("Shop_BuyItem", &Shop::AfterVideo);
}

// A rewarded video whose reward, once watched to its end, is `reward`.
void Shop::AskVideo(const std::string& placement, void (Shop::*reward)()) {
    Ref<Shop> self(this);
    RewardedVideo::Show(
        [self, reward](bool watched) {
            // The shop may have closed while the video played, so the Ref is checked before the
            // reward is called.
            if (Shop* shop = self.Get(); shop && watched) {
                (shop->*reward)();
            }
        },
        placement);
}

void Shop::AfterVideo() {
    Own(currentSharkIndex);
}

void Shop::WatchVideoUnlockMode() {
    AskVideo("UnlockMode", &Shop::AfterVideoUnlockMode);
}

void Shop::AfterVideoUnlockMode() {
    PlayerPrefs::SetInt(PrefKeys::Mode, 1);
    if (!ModeBtn) {
        return;
    }
    if (auto* button = ModeBtn->GetComponent<Button>()) {
        button->interactable = true;
    }
    Transform& t = ModeBtn->transform();
    // A button with fewer than two children is allowed; the loop stops at childCount.
    for (int k = 0; k < 2 && k < t.childCount(); ++k) {
        t.GetChild(k)->gameObject().SetActive(false);
    }
}

void Shop::GoToFreeMode(bool FreeMode) {
    PlayerPrefs::SetInt(PrefKeys::FreeMode, FreeMode ? 1 : 0);
    // Free mode goes straight to loading, the missions by way of level selection.
    SceneManager::LoadScene(FreeMode ? "Loading" : "LevelSelection");
}

void Shop::Reflect(TypeBuilder<Shop>& t) {
    TF_FIELD(t, sharkData);
    TF_FIELD(t, spawnPoint);
    TF_FIELD(t, btnShark);
    TF_FIELD(t, btnSharkSpawnPoint);
    TF_FIELD(t, btnBuy);
    TF_FIELD(t, btnPlay);
    TF_FIELD(t, pnlCoinsNotEnough);
    TF_FIELD(t, txtSharkPrice);
    TF_FIELD(t, txtCoins);
    TF_FIELD(t, currentPlayer);
    TF_FIELD(t, currentSharkIndex);
    TF_FIELD(t, ModeBtn);
    t.Op("PickShark", &Shop::PickShark);
    t.Op("Buy", &Shop::Buy);
    t.Op("WatchVideo", &Shop::WatchVideo);
    t.Op("AfterVideo", &Shop::AfterVideo);
    t.Op("WatchVideoUnlockMode", &Shop::WatchVideoUnlockMode);
    t.Op("AfterVideoUnlockMode", &Shop::AfterVideoUnlockMode);
    t.Op("GoToFreeMode", &Shop::GoToFreeMode);
}

TF_REGISTER(Shop)

}  // namespace tf

TF_ENGINE_STATIC(tf::Shop::ins)
