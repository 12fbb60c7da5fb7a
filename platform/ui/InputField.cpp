/*
 * Turns typed UTF-8 into an edited string and keeps label, placeholder and listeners in step with
 * it. Update hands each frame's input to ProcessTyping, which passes its result to SetText; the
 * text itself is replaced in SetTextWithoutNotify, so the limit and the display are handled in one
 * place. Focus is recorded twice, in focused_ and in UiSystem's focused reference, and both must
 * change together.
 */
#include "ui/InputField.h"

#include "core/Engine.h"
#include "input/Input.h"
#include "ui/UiSystem.h"

namespace tf {
namespace {

bool IsContinuation(char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9 (é) only A9
    // matches, so the pair counts as one character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    // The limit comes before the text so that copies cut the text the same way.
    TF_FIELD(t, characterLimit);
    TF_FIELD(t, readOnly);
    TF_FIELD(t, textComponent);
    TF_FIELD(t, placeholder);
    t.Property("text", &InputField::TextValue, &InputField::SetTextWithoutNotify);
    TF_FIELD(t, onValueChanged);
    TF_FIELD(t, onEndEdit);
    t.Op("SetText", &InputField::SetText);
    t.Op("ActivateInputField", &InputField::ActivateInputField);
    t.Op("DeactivateInputField", &InputField::DeactivateInputField);
}
TF_REGISTER(InputField)

size_t InputField::CharacterCount(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8) {
        n += IsContinuation(c) ? 0 : 1;
    }
    return n;
}

std::string InputField::Truncate(std::string_view utf8, size_t characters) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (!IsContinuation(utf8[i])) {
            if (seen == characters) {
                // Cuts at the start of the first character too many, so none is split: "aéb" cut
                // to 2 stops at byte 3 and keeps "aé".
                return std::string(utf8.substr(0, i));
            }
            ++seen;
        }
    }
    return std::string(utf8);
}

void InputField::SetText(std::string value) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(value));
    // Compared after the cut, so typing that the limit throws away tells nobody.
    if (text_ != before) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::SetTextWithoutNotify(std::string value) {
    if (characterLimit > 0) {
        value = Truncate(value, static_cast<size_t>(characterLimit));
    }
    text_ = std::move(value);
    ShowText();
}

void InputField::ShowText() {
    if (Text* label = textComponent.Get()) {
        label->text = text_;
    }
    if (Graphic* p = placeholder.Get()) {
        p->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled()) {
        return;
    }
    UiSystem& ui = Engine::Current().System<UiSystem>();
    if (InputField* other = ui.focused.Get(); other && other != this) {
        // The other field's onEndEdit runs here, before this one takes the focus.
        other->DeactivateInputField();
    }
    ui.focused = Ref<InputField>(this);
    focused_ = true;
    original_ = text_;
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Focus is given up before listeners run, so a listener that calls this again returns at once
    // and one that activates a field is not undone.
    focused_ = false;
    if (UiSystem* ui = Engine::Current().FindSystem<UiSystem>(); ui && ui->focused == this) {
        ui->focused = nullptr;
    }
    onEndEdit.Invoke(text_);
}

void InputField::ProcessTyping(std::string_view utf8) {
    if (!focused_ || readOnly || !IsInteractable()) {
        return;
    }
    // Edits a copy, so a batch of typed characters leads to at most one onValueChanged.
    std::string value = text_;
    size_t count = CharacterCount(value);
    bool ended = false;
    size_t i = 0;
    while (i < utf8.size() && !ended) {
        // One character: a lead byte and its continuation bytes.
        size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(utf8[i + len])) {
            ++len;
        }
        std::string_view ch = utf8.substr(i, len);
        i += len;
        auto lead = static_cast<unsigned char>(ch[0]);
        if (lead == '\b') {
            // Removes the trailing continuation bytes first, then the lead byte, so a whole
            // character goes.
            while (!value.empty() && IsContinuation(value.back())) {
                value.pop_back();
            }
            if (!value.empty()) {
                value.pop_back();
                --count;
            }
        } else if (lead == '\n' || lead == '\r') {
            // Whatever follows the line break in this batch is dropped.
            ended = true;
        } else if (lead < 0x20 || IsContinuation(ch[0])) {
            // Control characters and stray bytes are not text.
        } else if (characterLimit <= 0 || count < static_cast<size_t>(characterLimit)) {
            // The count follows deletions within the batch: with limit 3 and "abc", typing '\b'
            // then 'd' gives "abd".
            value.append(ch);
            ++count;
        }
    }
    // Stored before the edit ends, so onEndEdit receives the new text.
    SetText(std::move(value));
    if (ended) {
        DeactivateInputField();
    }
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Checked ahead of the typed text, so characters typed in the same frame are lost.
        // onValueChanged fires only if the text had changed.
        SetText(original_);
        DeactivateInputField();
        return;
    }
    std::string typed = Input::inputString();
    if (!typed.empty()) {
        ProcessTyping(typed);
    }
    // Typing above may already have ended the edit with a line break; the check keeps it from
    // going on.
    if (focused_ &&
        (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))) {
        DeactivateInputField();
    }
}

void InputField::OnEnable() {
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Losing the object ends the edit quietly: listeners may be gone already.
    if (focused_) {
        focused_ = false;
        if (UiSystem* ui = Engine::Current().FindSystem<UiSystem>(); ui && ui->focused == this) {
            ui->focused = nullptr;
        }
    }
}

}  // namespace tf
