#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "missions/BtnsInfo.h"
#include "ui/Text.h"

namespace tf {

// The first-visit overlay: places the chosen shark at the first mission's
// start and reveals the on-screen controls one step at a time. Finishing or
// skipping marks the tutorial done and goes back through the loading screen.
class Tutorial : public Behaviour {
public:
    TF_COMPONENT(Tutorial, Behaviour)

    std::vector<BtnsInfo> ins;  // the steps in order
    int x = 0;                  // the step showing
    Ref<GameObject> InfoPnl;
    Ref<GameObject> Nextbtn;
    Ref<GameObject> DialoguesPnl;
    Ref<Text> DialogueBox;
    std::vector<std::string> dialogue;
    Ref<Text> Discription;

    void Start() override;
    // The next button.
    void Next();
    // The skip button.
    void SkipTutorial();

private:
    void ShowStep(int a);
    void Finish();
};

}  // namespace tf
