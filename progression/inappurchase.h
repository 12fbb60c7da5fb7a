#pragma once

#include <vector>

#include "anim/Animator.h"
#include "core/Core.h"
#include "progression/PlayerIAP.h"
#include "ui/Text.h"

namespace tf {

// The wardrobe: turn through the characters on the display platform and
// dress the one on show with a skin, a hat and glasses. Items are paid from
// the funds store's "coins"; an owned item is worn at once and remembered.
// Also the ways on to the missions, free mode (after one watched video) and
// the main menu.
class inappurchase : public Behaviour {
public:
    TF_COMPONENT(inappurchase, Behaviour)
    inappurchase();

    Ref<GameObject> buyy;
    Ref<GameObject> BuyPnl;
    Ref<GameObject> ChooseGamePnl;
    Ref<GameObject> popUpMsg;  // a text among its children
    Ref<GameObject> playbtn;
    Ref<Animator> PlatefomAnimator;
    Ref<Text> scoretxt;
    Ref<Text> Playerprice;
    int textureNo = 0;
    int HatNo = 0;
    int GlassesNo = 0;
    Ref<GameObject> watchVideoPanel;
    int p = 0;
    int scorecount = 0;
    std::vector<PlayerIAP> playerData;
    bool Hatselected = false;
    bool GlassesSelected = false;
    int adNo = 0;  // 1: 1000 coins pending, 2: a step towards free mode

    static inline Ref<inappurchase> ins;

    void Awake() override;
    void Start() override;

    void ChoosePlayer(int x);
    void ChooseTexture(int x);
    void ChooseHat(int x);
    void ChooseGlasses(int x);
    void openBuyPnl();
    void openbuyy();
    void buy();
    void BuyLater();
    void close();
    void getCoins();
    void watchVideo(int x);
    void ifVideoWatched();
    void ifVideoNotWatched();
    void NowatchVideo();
    void ChooseGame();
    void GoToFreeMode(bool FreeMode);
    void GoToLevelSelection();
    void play();
    void GotoHome();

private:
    // The price of the hat, glasses or skin being looked at.
    int SelectedPrice(const PlayerIAP& who) const;
    PlayerIAP* OnShow();
    void ShowBuyOrPlay(bool play);
    void RefreshBalance();
    void SetSkin(PlayerIAP& who, int skin, bool hair);
    void ShowPopUp(const std::string& text);
    Coroutine ChangeSkin(int x);
    Coroutine ChangeCharacter(int x);
    Coroutine FreeModeMessage();
};

}  // namespace tf
