#pragma once

#include <vector>

#include "core/Core.h"
#include "game_flow/screens/gameStartPoint.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Text.h"

namespace tf {

class AudioSource;

// The main menu: the coin balance, the one-time language panel, the sound
// toggle, the player's name, the character and map choices, coins for a
// video, the rate, more-games and exit dialogs, and the ways on to the shop
// screen, the level selection and the demo.
class MainMenu : public Behaviour {
public:
    TF_COMPONENT(MainMenu, Behaviour)

    static inline Ref<MainMenu> instance;

    Ref<GameObject> MainPanel;
    Ref<GameObject> Rate;
    Ref<GameObject> chooseGame;
    Ref<GameObject> MsgPnl;
    Ref<GameObject> Exit;
    Ref<GameObject> languagePnl;  // optional
    Ref<GameObject> ChoosePlayerPnl;
    Ref<GameObject> getBonusPnl;
    Ref<GameObject> NamePnl;
    Ref<InputField> PlayerName;  // the name being edited
    Ref<Text> PlayerNameInApp;   // the name on the shop screen
    Ref<Image> volumeBtn;
    std::vector<Ref<Sprite>> playerImage;  // one picture per character
    Ref<Text> ScoreText;
    Ref<Button> SelectGameBtn;
    std::vector<Ref<Sprite>> volImg;  // [0] while "Volume" is 1, [1] while it is 0
    Ref<gameStartPoint> start;
    Ref<Button> Player2Btn;
    Ref<Button> Player3Btn;
    Ref<AudioSource> sound;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ExitWindow();
    void Exityes();
    void ExitNo();
    void play();
    void moregames();
    void RateNow();
    void Ratelater();
    void triggerAudio();
    void YesToBonus();
    void NoToBonus();
    void ExitPnl();
    void ChoosePlayer1();
    void ChoosePlayer2();
    void ChoosePlayer3();
    void PlayGame();
    void PlayFreeMode();
    void PlayInCity(bool Go);
    void playDemo();
    void ChangeName();
    void SaveName();
    void WatchVideo();
    void GoToLevelSelection();

private:
    bool live_ = false;  // this is the published menu
    void ChoosePlayer(int index);
    void OpenShop();
};

}  // namespace tf
