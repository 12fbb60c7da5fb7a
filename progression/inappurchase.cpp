/*
 * Runs the wardrobe screen: characters, skins, hats and glasses, paid for from the coins in Funds.
 * ChooseTexture, ChooseHat and ChooseGlasses set the two selection flags; SelectedPrice and buy
 * read them with the matching index to know which item is meant, a skin when both are off.
 * Characters and skins change in coroutines that first wait a few tenths of a second, so p and
 * textureNo follow a choice with a delay. Ownership is a preference under the item's name, and
 * scorecount is a copy of the Funds balance that RefreshBalance renews.
 */
#include "progression/inappurchase.h"

#include <string>

#include "game_flow/PrefKeys.h"
#include "kits/FundsStore.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"

namespace tf {

namespace {

constexpr std::string_view kCurrency = "coins";
constexpr int kVideoCoins = 1000;

// Pointer to element i, or null when i is out of range. Stored preferences and button arguments
// serve as indices, so callers test the result before using it.
template <class T>
T* At(std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

// An item without an object has an empty name and is not recorded. Other names are the preference
// key itself, so renaming a texture or object loses its ownership flag.
void Own(std::string_view key) {
    if (!key.empty()) {
        PlayerPrefs::SetInt(key, 1);
    }
}

std::string NameOf(const Ref<GameObject>& go) {
    return go ? go->name : std::string();
}

}  // namespace

inappurchase::inappurchase() : playerData(3) {}

void inappurchase::Awake() {
    ins = this;
}

// Null when p is outside playerData, as after ChoosePlayer was given a number with no entry.
PlayerIAP* inappurchase::OnShow() {
    return At(playerData, p);
}

void inappurchase::ShowBuyOrPlay(bool playShown) {
    Show(playbtn, playShown);
    Show(buyy, !playShown);
}

// Funds holds the real balance; scorecount is overwritten with it here, so a change made only to
// scorecount does not last.
void inappurchase::RefreshBalance() {
    scorecount = Funds::Current().Balance(kCurrency);
    if (scoretxt) {
        scoretxt->text = std::to_string(scorecount);
    }
}

// Body and hair are looked up apart, so a skin with no hair texture changes the body and leaves
// the hair as it was.
void inappurchase::SetSkin(PlayerIAP& who, int skin, bool hair) {
    if (!who.PlayerBody) {
        return;
    }
    if (const std::string* body = At(who.P_BodyTexture, skin)) {
        who.PlayerBody->bodyTexture = *body;
    }
    if (!hair) {
        return;
    }
    if (const std::string* h = At(who.HairTextures, skin)) {
        who.PlayerBody->hairTexture = *h;
    }
}

void inappurchase::Start() {
    ShowBuyOrPlay(true);
    PlayerIAP* first = At(playerData, 0);
    if (!first) {
        return;
    }
    if (HatsData* hat = At(first->Hats, PlayerPrefs::GetInt(PrefKeys::SetHat))) {
        Show(hat->HatObj, true);
    }
    if (GlassesData* glasses = At(first->Glasses, PlayerPrefs::GetInt(PrefKeys::SetGlasses))) {
        Show(glasses->GlassesObj, true);
    }
    p = textureNo = HatNo = GlassesNo = 0;
    Show(first->Player, true);
    SetSkin(*first, PlayerPrefs::GetInt(PrefKeys::SetTexture), true);
    // The first character's first skin, hat and glasses come free; setting the flags again at each
    // start changes nothing.
    if (const std::string* skin = At(first->P_BodyTexture, 0)) {
        Own(*skin);
    }
    if (HatsData* hat = At(first->Hats, 0)) {
        Own(NameOf(hat->HatObj));
    }
    if (GlassesData* glasses = At(first->Glasses, 0)) {
        Own(NameOf(glasses->GlassesObj));
    }
    RefreshBalance();
}

void inappurchase::ChoosePlayer(int x) {
    if (PlatefomAnimator) {
        PlatefomAnimator->Play("Move");
    }
    StartCoroutine(ChangeCharacter(x));
    // Looks up x directly, because p still names the old character until ChangeCharacter has
    // waited.
    if (PlayerIAP* who = At(playerData, x)) {
        if (const int* price = At(who->texturePrices, 0); price && Playerprice) {
            Playerprice->text = std::to_string(*price);
        }
        if (const std::string* skin = At(who->P_BodyTexture, 0)) {
            Own(*skin);
        }
    }
    ShowBuyOrPlay(true);
    RefreshBalance();
}

void inappurchase::ChooseTexture(int x) {
    if (PlatefomAnimator) {
        PlatefomAnimator->Play("Move");
    }
    StartCoroutine(ChangeSkin(x));
    // With both flags off, SelectedPrice and buy turn to the skins.
    Hatselected = false;
    GlassesSelected = false;
    if (PlayerIAP* who = OnShow()) {
        if (const int* price = At(who->texturePrices, x); price && Playerprice) {
            Playerprice->text = std::to_string(*price);
        }
        if (const std::string* skin = At(who->P_BodyTexture, x)) {
            Own(*skin);
        }
    }
    ShowBuyOrPlay(true);
    PlayerPrefs::SetInt(PrefKeys::SetTexture, x);
}

namespace {

// Wears item x of a kind (hats or glasses) in place of the one on show: it
// is marked owned, its price shown and its index remembered.
template <class Item>
void Wear(std::vector<Item>& items, int& shown, int x, Ref<GameObject> Item::*object,
          int Item::*price, Text* priceLabel, std::string_view chosenKey) {
    // Hiding comes before showing, so choosing the item already worn leaves it visible.
    if (Item* old = At(items, shown)) {
        Show(old->*object, false);
    }
    // This is a reference to HatNo or GlassesNo, so the choice outlives the call.
    shown = x;
    if (Item* item = At(items, x)) {
        Show(item->*object, true);
        if (priceLabel) {
            priceLabel->text = std::to_string(item->*price);
        }
        Own(NameOf(item->*object));
    }
    PlayerPrefs::SetInt(chosenKey, x);
}

}  // namespace

void inappurchase::ChooseHat(int x) {
    Hatselected = true;
    GlassesSelected = false;
    if (PlayerIAP* who = OnShow()) {
        // The member pointers tell Wear which fields of the item hold its object and price, so
        // hats and glasses share its code.
        Wear(who->Hats, HatNo, x, &HatsData::HatObj, &HatsData::HatPrice, Playerprice.Get(),
             PrefKeys::SetHat);
    }
    ShowBuyOrPlay(true);
}

void inappurchase::ChooseGlasses(int x) {
    GlassesSelected = true;
    Hatselected = false;
    if (PlayerIAP* who = OnShow()) {
        Wear(who->Glasses, GlassesNo, x, &GlassesData::GlassesObj, &GlassesData::GlassesPrice,
             Playerprice.Get(), PrefKeys::SetGlasses);
    }
    ShowBuyOrPlay(true);
}

void inappurchase::openBuyPnl() {
    Show(BuyPnl, true);
}

// Hats are tested first, then glasses, then the skin, the same order as in buy, so the price and
// the item charged for agree. An index with no entry costs 0.
int inappurchase::SelectedPrice(const PlayerIAP& who) const {
    if (Hatselected) {
        const HatsData* hat = At(who.Hats, HatNo);
        return hat ? hat->HatPrice : 0;
    }
    if (GlassesSelected) {
        const GlassesData* glasses = At(who.Glasses, GlassesNo);
        return glasses ? glasses->GlassesPrice : 0;
    }
    const int* skin = At(who.texturePrices, textureNo);
    return skin ? *skin : 0;
}

void inappurchase::openbuyy() {
    PlayerIAP* who = OnShow();
    if (!who) {
        return;
    }
    // 1000 coins pay for a price of 1000; with 999 the video panel opens in place of the purchase
    // panel.
    if (scorecount >= SelectedPrice(*who)) {
        buy();
        return;
    }
    Show(watchVideoPanel, true);
    Show(BuyPnl, false);
}

void inappurchase::buy() {
    Show(playbtn, true);
    Show(buyy, false);
    Show(BuyPnl, false);
    PlayerIAP* who = OnShow();
    if (!who) {
        return;
    }
    // Key, preference and index are gathered for the one selected kind, then stored together
    // below.
    std::string key;
    const int price = SelectedPrice(*who);
    std::string_view chosen;
    int index = 0;
    if (Hatselected) {
        const HatsData* hat = At(who->Hats, HatNo);
        key = hat ? NameOf(hat->HatObj) : "";
        chosen = PrefKeys::SetHat;
        index = HatNo;
    } else if (GlassesSelected) {
        const GlassesData* glasses = At(who->Glasses, GlassesNo);
        key = glasses ? NameOf(glasses->GlassesObj) : "";
        chosen = PrefKeys::SetGlasses;
        index = GlassesNo;
    } else {
        const std::string* skin = At(who->P_BodyTexture, textureNo);
        key = skin ? *skin : "";
        chosen = PrefKeys::SetTexture;
        index = textureNo;
    }
    Own(key);
    scorecount -= price;
    // Spending is an increase by a negative amount: 1500 coins less a price of 600 leave 900.
    Funds::Current().Increase(kCurrency, -price);
    PlayerPrefs::SetInt(chosen, index);
    RefreshBalance();
}

void inappurchase::BuyLater() {
    Show(BuyPnl, false);
    Show(buyy, true);
}

void inappurchase::close() {
    Show(buyy, true);
    Show(playbtn, false);
}

void inappurchase::getCoins() {
    Show(watchVideoPanel, true);
}

void inappurchase::watchVideo(int x) {
    // Kept for ifVideoWatched, which pays coins for 1 and counts an ad for 2, so this must be
    // called first.
    adNo = x;
    Show(watchVideoPanel, false);
}

void inappurchase::ifVideoWatched() {
    if (adNo == 1) {
        Show(watchVideoPanel, false);
        // 250 coins become 1250; Funds gets the same amount, since RefreshBalance reads the total
        // back from there.
        scorecount += kVideoCoins;
        Funds::Current().Increase(kCurrency, kVideoCoins);
        RefreshBalance();
    } else if (adNo == 2) {
        StopAllCoroutines();
        const int ads = PlayerPrefs::GetInt(PrefKeys::Ads) + 1;
        PlayerPrefs::SetInt(PrefKeys::Ads, ads);
        ShowPopUp(std::to_string(ads) + " / 1");
        Show(popUpMsg, false);
    }
}

void inappurchase::ifVideoNotWatched() {
    ShowBuyOrPlay(false);
}

void inappurchase::NowatchVideo() {
    ShowBuyOrPlay(false);
    Show(watchVideoPanel, false);
}

void inappurchase::ChooseGame() {
    Show(ChooseGamePnl, true);
}

void inappurchase::ShowPopUp(const std::string& text) {
    if (!popUpMsg) {
        return;
    }
    if (Text* label = popUpMsg->GetComponentInChildren<Text>(true)) {
        label->text = text;
    }
}

Coroutine inappurchase::FreeModeMessage() {
    // One message at a time: a repeated press does not start a second timer on the same pop-up.
    if (IsShown(popUpMsg)) {
        co_return;
    }
    Show(popUpMsg, true);
    ShowPopUp(std::to_string(PlayerPrefs::GetInt(PrefKeys::Ads)) + " / 1");
    co_await WaitForSeconds(4);
    Show(popUpMsg, false);
}

void inappurchase::GoToFreeMode(bool FreeMode) {
    if (!FreeMode) {
        PlayerPrefs::SetInt(PrefKeys::FreeMode, 0);
        GoToLevelSelection();
        return;
    }
    if (PlayerPrefs::GetInt(PrefKeys::Ads) == 1) {
        PlayerPrefs::SetInt(PrefKeys::FreeMode, 1);
        SceneManager::LoadScene("Loading");
        return;
    }
    // The scene stays as it is and the pop-up shows the count so far, such as "0 / 1".
    StartCoroutine(FreeModeMessage());
}

void inappurchase::GoToLevelSelection() {
    PlayerPrefs::SetInt(PrefKeys::SetHat, HatNo);
    PlayerPrefs::SetInt(PrefKeys::SetGlasses, GlassesNo);
    SceneManager::LoadScene("LevelSelection");
}

void inappurchase::play() {
    SceneManager::LoadScene("Loading");
}

void inappurchase::GotoHome() {
    SceneManager::LoadScene("MainMenu");
}

// Runs on after ChooseTexture has returned. The character is fetched after the wait, so the skin
// goes on whoever is on show by then.
Coroutine inappurchase::ChangeSkin(int x) {
    co_await WaitForSeconds(0.4f);
    textureNo = x;
    if (PlayerIAP* who = OnShow()) {
        SetSkin(*who, x, true);
    }
    co_await WaitForSeconds(0.1f);
}

Coroutine inappurchase::ChangeCharacter(int x) {
    co_await WaitForSeconds(0.3f);
    // The old character must be hidden before p changes, since OnShow follows p.
    if (PlayerIAP* old = OnShow()) {
        Show(old->Player, false);
    }
    // A skin index belongs to one character's lists, so the new one starts at its first skin.
    textureNo = 0;
    p = x;
    co_await WaitForSeconds(0.2f);
    // About 0.5 seconds after the choice the new character appears, in its first body texture;
    // passing false leaves its hair alone.
    if (PlayerIAP* who = OnShow()) {
        Show(who->Player, true);
        SetSkin(*who, 0, false);
    }
    co_await WaitForSeconds(0.1f);
}

void inappurchase::Reflect(TypeBuilder<inappurchase>& t) {
    TF_FIELD(t, buyy);
    TF_FIELD(t, BuyPnl);
    TF_FIELD(t, ChooseGamePnl);
    TF_FIELD(t, popUpMsg);
    TF_FIELD(t, playbtn);
    TF_FIELD(t, PlatefomAnimator);
    TF_FIELD(t, scoretxt);
    TF_FIELD(t, Playerprice);
    TF_FIELD(t, textureNo);
    TF_FIELD(t, HatNo);
    TF_FIELD(t, GlassesNo);
    TF_FIELD(t, watchVideoPanel);
    TF_FIELD(t, p);
    TF_FIELD(t, scorecount);
    TF_FIELD(t, playerData);
    TF_FIELD(t, Hatselected);
    TF_FIELD(t, GlassesSelected);
    TF_FIELD(t, adNo);
    t.Op("ChoosePlayer", &inappurchase::ChoosePlayer);
    t.Op("ChooseTexture", &inappurchase::ChooseTexture);
    t.Op("ChooseHat", &inappurchase::ChooseHat);
    t.Op("ChooseGlasses", &inappurchase::ChooseGlasses);
    t.Op("openBuyPnl", &inappurchase::openBuyPnl);
    t.Op("openbuyy", &inappurchase::openbuyy);
    t.Op("buy", &inappurchase::buy);
    t.Op("BuyLater", &inappurchase::BuyLater);
    t.Op("close", &inappurchase::close);
    t.Op("getCoins", &inappurchase::getCoins);
    t.Op("watchVideo", &inappurchase::watchVideo);
    t.Op("ifVideoWatched", &inappurchase::ifVideoWatched);
    t.Op("ifVideoNotWatched", &inappurchase::ifVideoNotWatched);
    t.Op("NowatchVideo", &inappurchase::NowatchVideo);
    t.Op("ChooseGame", &inappurchase::ChooseGame);
    t.Op("GoToFreeMode", &inappurchase::GoToFreeMode);
    t.Op("GoToLevelSelection", &inappurchase::GoToLevelSelection);
    t.Op("play", &inappurchase::play);
    t.Op("GotoHome", &inappurchase::GotoHome);
}

TF_REGISTER(inappurchase)

}  // namespace tf

TF_ENGINE_STATIC(tf::inappurchase::ins)
