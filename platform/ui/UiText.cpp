/*
 * Finds widgets by the text they show. One walk visits the active objects under the shown root
 * canvases, and both the label press and the text check run on it, comparing whole plain texts
 * exactly, case included. A press goes on to Ui::Press only when a single button matches;
 * otherwise the result carries a capped list of what was found.
 */
#include "ui/UiText.h"

#include <functional>

#include "core/Core.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace tf {

namespace {

// Caps how many entries a message spells out: of 15 labels the first 12 are listed, followed by ",
// ...".
constexpr size_t kListed = 12;

// Every active object drawn by a shown root canvas, parents before children.
void ForEachShown(const std::function<void(GameObject&)>& visit) {
    for (Canvas* canvas : Ui::CanvasesInDrawOrder()) {
        if (!canvas->isRootCanvas() || !canvas->enabled() ||
            !canvas->gameObject().activeInHierarchy()) {
            continue;
        }
        // Held in a std::function so that the lambda can call itself for the children.
        std::function<void(Transform&)> walk = [&](Transform& t) {
            // Returning here leaves out everything below an inactive object as well.
            if (!t.gameObject().activeSelf()) {
                return;
            }
            visit(t.gameObject());
            for (int i = 0; i < t.childCount(); ++i) {
                walk(*t.GetChild(i));
            }
        };
        walk(canvas->transform());
    }
}

std::string Listing(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size() && i < kListed; ++i) {
        out += (i ? ", " : "") + items[i];
    }
    if (items.size() > kListed) {
        out += ", ...";
    }
    return out.empty() ? "none" : out;
}

}  // namespace

std::string UiText::LabelOf(GameObject& button) {
    if (auto* own = button.GetComponent<Text>(); own && own->enabled()) {
        return own->PlainText();
    }
    for (Text* text : button.GetComponentsInChildren<Text>(false)) {
        if (text->enabled()) {
            return text->PlainText();
        }
    }
    // A button without an enabled text has an empty label, which still counts as a candidate in
    // ClickLabel.
    return {};
}

PressResult UiText::ClickLabel(std::string_view text) {
    std::vector<GameObject*> matches;
    std::vector<std::string> candidates;
    ForEachShown([&](GameObject& go) {
        auto* button = go.GetComponent<Button>();
        if (!button || !button->enabled() || !button->interactable) {
            return;
        }
        const std::string label = LabelOf(go);
        candidates.push_back("\"" + label + "\"");
        if (label == text) {
            matches.push_back(&go);
        }
    });
    if (matches.size() == 1) {
        return Ui::Press(*matches.front());
    }
    // Several matches end here too, also as NotFound: nothing is pressed when the label is
    // ambiguous, and the reason lists the paths instead.
    PressResult result;
    result.status = PressStatus::NotFound;
    result.path = "button \"" + std::string(text) + "\"";
    if (matches.empty()) {
        result.reason =
            "no active, interactable button shows it; buttons on show: " + Listing(candidates);
    } else {
        std::vector<std::string> paths;
        for (GameObject* go : matches) {
            paths.push_back(go->Path());
        }
        result.reason = std::to_string(matches.size()) + " buttons show it: " + Listing(paths);
    }
    return result;
}

bool UiText::Shows(std::string_view text, std::string& seen) {
    bool found = false;
    std::vector<std::string> texts;
    ForEachShown([&](GameObject& go) {
        auto* label = go.GetComponent<Text>();
        // The walk has no early exit, so after a match the remaining visits just return here.
        if (!label || !label->enabled() || found) {
            return;
        }
        const std::string plain = label->PlainText();
        if (plain == text) {
            found = true;
        } else if (!plain.empty()) {
            texts.push_back("\"" + plain + "\"");
        }
    });
    seen = found ? std::string() : "texts on show: " + Listing(texts);
    return found;
}

}  // namespace tf
