#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/Ui.h"

namespace tf {

class GameObject;

// Finding the UI by what the player reads on it (bot scripts).
class UiText {
public:
    // What a button shows: its own text, else the first active text below it.
    static std::string LabelOf(GameObject& button);
    // Presses the one active, interactable button on a shown canvas whose
    // label equals the text; fails naming the candidates when none or
    // several match.
    static PressResult ClickLabel(std::string_view text);
    // Whether an active, drawn text widget shows exactly this text; `seen`
    // lists some of the texts on show when none does.
    static bool Shows(std::string_view text, std::string& seen);
};

}  // namespace tf
