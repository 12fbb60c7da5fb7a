/*
 * Runs the main menu as a set of panels switched by button operations, which Reflect registers by
 * name. Awake publishes the menu and resets what an earlier scene may have left; Start fills in
 * the balance and shows the language panel once. Choices are written to PlayerPrefs before a scene
 * loads, so they outlast the menu. The usual path goes from play through ChoosePlayer to
 * PlayInCity, while the shop is reached through gameStartPoint. Coin changes go through
 * GlobalAccess.
 */
#include "game_flow/screens/MainMenu.h"

#include <string>

#include "ads/AdsManager.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "core/Settings.h"
#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "game_flow/StorePage.h"
#include "input/Input.h"
#include "input/KeyCode.h"
#include "kits/Tween.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"

namespace tf {

namespace {
constexpr int kVideoCoins = 1000;
// Seconds the balance label takes to count up to its new value.
constexpr float kCountSeconds = 3;
}  // namespace

void MainMenu::Awake() {
    // The first menu keeps the role: another one that wakes while it is alive returns before
    // touching preferences, orientation or time scale.
    if (instance) {
        return;
    }
    instance = this;
    live_ = true;
    // Clears a demo request from an earlier visit; only playDemo sets it again.
    PlayerPrefs::SetInt(PrefKeys::Demo, 0);
    Screen::orientation = "LandscapeLeft";
    // Undoes a pause or slow motion left by the scene before, which would otherwise carry over, as
    // the time scale is global.
    Time::timeScale = 1;
    start = FindObjectOfType<gameStartPoint>();
}

void MainMenu::Start() {
    if (ScoreText) {
        ScoreText->text = std::to_string(GlobalAccess::CurrentCoinAmount());
    }
    // The flag is stored as soon as the panel is shown, not when a language is picked, so the
    // panel does not return on the next start. Without a panel the flag stays unset.
    if (languagePnl && PlayerPrefs::GetInt(PrefKeys::Lang) != 1) {
        Show(languagePnl, true);
        PlayerPrefs::SetInt(PrefKeys::Lang, 1);
    }
    if (AdsManager* ads = AdsManager::Instance.Get()) {
        ads->HideMrec();
    }
}

void MainMenu::Update() {
    // The phone's back key: Escape, acting on release.
    if (Input::GetKeyUp(KeyCode::Escape)) {
        ExitWindow();
    }
    // Both pictures must be present, since either index may be read below.
    if (!volumeBtn || volImg.size() < 2) {
        return;
    }
    const int volume = PlayerPrefs::GetInt(PrefKeys::Volume);
    if (volume == 0) {
        volumeBtn->sprite = volImg[1];
    } else if (volume == 1) {
        volumeBtn->sprite = volImg[0];
    }
}

// The old volume decides both writes. From volume 1 the listener goes to 0 and "Volume" becomes 1,
// meaning sound off; from 0 it goes to 1 and the key becomes 0. Update picks up the key and
// changes the button's picture.
void MainMenu::triggerAudio() {
    const float v = AudioListener::volume();
    AudioListener::SetVolume(v > 0 ? 0.f : 1.f);
    PlayerPrefs::SetInt(PrefKeys::Volume, v > 0 ? 1 : 0);
}

void MainMenu::WatchVideo() {
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads) {
        Log::Warning("MainMenu: no ad service for the coin video");
        return;
    }
    // The ad's answer may come after the menu is gone, so the callback holds a Ref and not a bare
    // pointer.
    Ref<MainMenu> self(this);
    ads->ShowRewardedVideoAd(
        [self](bool watched) {
            if (!watched) {
                return;
            }
            // Paid before the menu is looked up, so a watched video earns its coins even if the
            // menu no longer exists; only the counting label needs it. A balance of 500 becomes
            // 1500.
            GlobalAccess::SetCurrentCoinAmount(GlobalAccess::CurrentCoinAmount() + kVideoCoins);
            MainMenu* menu = self.Get();
            if (menu && menu->ScoreText) {
                Tweens::CountTo(*menu->ScoreText, GlobalAccess::CurrentCoinAmount(), kCountSeconds);
            }
        },
        "MainMenu_GetRewardedCoins");
}

void MainMenu::ChangeName() {
    Show(NamePnl, true);
    if (PlayerName) {
        PlayerName->SetText(PlayerPrefs::GetString(PrefKeys::PlayerName));
    }
}

// Also serves the first start: while "Started" is 0, saving a name marks the player as started and
// goes on to the shop. Later saves just close the panel. The name is stored as typed, and an empty
// one is accepted.
void MainMenu::SaveName() {
    const std::string name = PlayerName ? PlayerName->text() : std::string();
    PlayerPrefs::SetString(PrefKeys::PlayerName, name);
    if (PlayerNameInApp) {
        PlayerNameInApp->text = name;
    }
    if (PlayerPrefs::GetInt(PrefKeys::Started) != 0) {
        Show(NamePnl, false);
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::Started, 1);
    Show(NamePnl, false);
    OpenShop();
}

// The way to the shop shared by several buttons; without a gameStartPoint it only logs and the
// menu stays as it is.
void MainMenu::OpenShop() {
    if (start) {
        start->GotoInApp();
    } else {
        Log::Warning("MainMenu: no gameStartPoint to open the shop");
    }
}

void MainMenu::play() {
    Show(Rate, false);
    Show(Exit, false);
    Show(MainPanel, false);
    Show(ChoosePlayerPnl, true);
}

// The index counts from 0, so ChoosePlayer3 passes 2. It is stored even when playerImage has no
// picture for it; the button then keeps its old picture. Callers must not pass a negative index,
// as only the upper end is checked.
void MainMenu::ChoosePlayer(int index) {
    PlayerPrefs::SetInt(PrefKeys::MenuCharacter, index);
    if (SelectGameBtn && index < static_cast<int>(playerImage.size())) {
        if (auto* image = SelectGameBtn->GetComponent<Image>()) {
            image->sprite = playerImage[static_cast<size_t>(index)];
        }
    }
    Show(ChoosePlayerPnl, false);
    Show(chooseGame, true);
}

void MainMenu::ChoosePlayer1() {
    ChoosePlayer(0);
}
void MainMenu::ChoosePlayer2() {
    ChoosePlayer(1);
}
void MainMenu::ChoosePlayer3() {
    ChoosePlayer(2);
}

// True leads to the city and false to the jungle. "Scene" is stored before the load so that the
// choice is in place when the next scene starts.
void MainMenu::PlayInCity(bool Go) {
    if (Go) {
        PlayerPrefs::SetInt(PrefKeys::Scene, 1);
        SceneManager::LoadScene("CityLevelSelection");
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::Scene, 0);
    if (IsShown(MsgPnl)) {
        Show(MsgPnl, false);
    }
    SceneManager::LoadScene("JungleLevelSelection");
}

void MainMenu::PlayGame() {
    OpenShop();
}
void MainMenu::PlayFreeMode() {
    OpenShop();
}
void MainMenu::YesToBonus() {
    Show(getBonusPnl, false);
    OpenShop();
}
void MainMenu::NoToBonus() {
    Show(getBonusPnl, false);
    OpenShop();
}
void MainMenu::ExitPnl() {
    Show(getBonusPnl, false);
    Show(MainPanel, true);
}

void MainMenu::GoToLevelSelection() {
    SceneManager::LoadScene("LevelSelection");
}

// The demo runs with fixed looks: character 0 and body texture 0 replace the stored choices. It
// skips level selection and goes straight to "Loading".
void MainMenu::playDemo() {
    PlayerPrefs::SetInt(PrefKeys::Demo, 1);
    PlayerPrefs::SetInt(PrefKeys::MenuCharacter, 0);
    PlayerPrefs::SetInt(PrefKeys::SetTexture, 0);
    SceneManager::LoadScene("Loading");
}

// Exit and MainPanel take turns: this shows one and hides the other, and ExitNo reverses it. The
// back key in Update comes here too.
void MainMenu::ExitWindow() {
    Show(Exit, true);
    Show(MainPanel, false);
}
void MainMenu::Exityes() {
    Application::Quit();
}
void MainMenu::ExitNo() {
    Show(MainPanel, true);
    Show(Exit, false);
}
void MainMenu::RateNow() {
    // The main panel is shown again as well, so the player finds the menu on coming back from the
    // store page.
    Application::OpenURL(StorePageUrl());
    Show(MainPanel, true);
}
void MainMenu::Ratelater() {
    Show(MainPanel, true);
}
void MainMenu::moregames() {
    Application::OpenURL(Settings::GetString("links.developerPage"));
}

void MainMenu::Reflect(TypeBuilder<MainMenu>& t) {
    TF_FIELD(t, MainPanel);
    TF_FIELD(t, Rate);
    TF_FIELD(t, chooseGame);
    TF_FIELD(t, MsgPnl);
    TF_FIELD(t, Exit);
    TF_FIELD(t, languagePnl);
    TF_FIELD(t, ChoosePlayerPnl);
    TF_FIELD(t, getBonusPnl);
    TF_FIELD(t, NamePnl);
    TF_FIELD(t, PlayerName);
    TF_FIELD(t, PlayerNameInApp);
    TF_FIELD(t, volumeBtn);
    TF_FIELD(t, playerImage);
    TF_FIELD(t, ScoreText);
    TF_FIELD(t, SelectGameBtn);
    TF_FIELD(t, volImg);
    TF_FIELD(t, start);
    TF_FIELD(t, Player2Btn);
    TF_FIELD(t, Player3Btn);
    TF_FIELD(t, sound);
    // Operations are looked up by these strings, so renaming one means changing whatever calls it
    // by name.
    t.Op("ExitWindow", &MainMenu::ExitWindow);
    t.Op("Exityes", &MainMenu::Exityes);
    t.Op("ExitNo", &MainMenu::ExitNo);
    t.Op("play", &MainMenu::play);
    t.Op("moregames", &MainMenu::moregames);
    t.Op("RateNow", &MainMenu::RateNow);
    t.Op("Ratelater", &MainMenu::Ratelater);
    t.Op("triggerAudio", &MainMenu::triggerAudio);
    t.Op("YesToBonus", &MainMenu::YesToBonus);
    t.Op("NoToBonus", &MainMenu::NoToBonus);
    t.Op("ExitPnl", &MainMenu::ExitPnl);
    t.Op("ChoosePlayer1", &MainMenu::ChoosePlayer1);
    t.Op("ChoosePlayer2", &MainMenu::ChoosePlayer2);
    t.Op("ChoosePlayer3", &MainMenu::ChoosePlayer3);
    t.Op("PlayGame", &MainMenu::PlayGame);
    t.Op("PlayFreeMode", &MainMenu::PlayFreeMode);
    t.Op("PlayInCity", &MainMenu::PlayInCity);
    t.Op("playDemo", &MainMenu::playDemo);
    t.Op("ChangeName", &MainMenu::ChangeName);
    t.Op("SaveName", &MainMenu::SaveName);
    t.Op("WatchVideo", &MainMenu::WatchVideo);
    t.Op("GoToLevelSelection", &MainMenu::GoToLevelSelection);
}

TF_REGISTER(MainMenu)

}  // namespace tf

TF_ENGINE_STATIC(tf::MainMenu::instance)
