#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "kits/Tween.h"
#include "progression/SharkData.h"
#include "ui/Text.h"

namespace tf {

// The shark shop: every shark of the catalogue as a list button (locked
// ones marked), the picked shark's model turning on its stage, buying with
// coins or a rewarded video, the video-opened game mode and the ways on to
// the missions or free mode.
class Shop : public Behaviour {
public:
    TF_COMPONENT(Shop, Behaviour)

    SharkData sharkData;
    Ref<Transform> spawnPoint;           // parent of the shown model
    Ref<GameObject> btnShark;            // list-button template (BtnSharkData + Button)
    Ref<GameObject> btnSharkSpawnPoint;  // container of the list buttons
    Ref<GameObject> btnBuy;
    Ref<GameObject> btnPlay;
    Ref<GameObject> pnlCoinsNotEnough;
    Ref<Text> txtSharkPrice;
    Ref<Text> txtCoins;
    int currentPlayer = 0;
    Ref<GameObject> spawnedPlayer;
    int currentSharkIndex = 0;
    std::vector<Ref<GameObject>> btnSharkList;
    Ref<GameObject> ModeBtn;  // its first two children are the locked look

    static inline Ref<Shop> ins;

    void Awake() override;
    void Start() override;

    // The list buttons' step: show shark i, and make it current if owned.
    void PickShark(int i);
    void Buy();
    void WatchVideo();
    void AfterVideo();
    void WatchVideoUnlockMode();
    void AfterVideoUnlockMode();
    void GoToFreeMode(bool FreeMode);

private:
    const Shark* Entry(int i) const;
    void ShowModel(int i);
    void ShowOwned(bool owned);
    void Own(int i);
    void BuildList();
    void ShowBalance();
    void AskVideo(const std::string& placement, void (Shop::*reward)());

    Tween countUp_;
};

}  // namespace tf
