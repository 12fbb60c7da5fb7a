#pragma once

#include <string>
#include <string_view>

#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/ValueEvent.h"

namespace tf {

// A one-line text entry (the player's name). A press focuses it; while
// focused it takes the text typed each frame (Input::inputString, where '\b'
// deletes the last character), Return ends the edit and Escape ends it with
// the text it had when the edit began. Every change of the text tells
// onValueChanged; the end of an edit tells onEndEdit. characterLimit (0: no
// limit) counts characters, not bytes. The text is shown by textComponent,
// and placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    TF_COMPONENT(InputField, Selectable)

    int characterLimit = 0;
    bool readOnly = false;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    StringEvent onValueChanged;
    StringEvent onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; tells onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (telling onEndEdit) if the field is focused.
    void DeactivateInputField();
    // Typing into the focused field: characters are appended up to the
    // limit, '\b' deletes the last one, '\n' or '\r' ends the edit. Ignored
    // while not focused, not interactable or read-only.
    void ProcessTyping(std::string_view utf8);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // UTF-8 helpers.
    static size_t CharacterCount(std::string_view utf8);
    static std::string Truncate(std::string_view utf8, size_t characters);

protected:
    void OnPressed() override { ActivateInputField(); }
    bool IsSelected() const override { return focused_; }

private:
    std::string TextValue() const { return text_; }
    void ShowText();

    std::string text_;
    std::string original_;
    bool focused_ = false;
};

}  // namespace tf
