/*
 * Drives a text field through clicks, typed text and key taps, and checks its text, its focus and
 * the events it sends. The fixture builds a canvas with one field and one button, and listeners
 * append to two lists, so a test can compare the order and the content of the notifications.
 * Typing goes through the input queue and needs a frame to arrive, and the field has to be clicked
 * first to have focus. The last two tests load the field from scene JSON instead, to check how
 * listeners declared there are called or refused.
 */
#include "UiFixture.h"
#include "input/Input.h"
#include "ui/InputField.h"
#include "ui/Text.h"
#include "ui/Ui.h"

using namespace tf;
using namespace tf::test;

namespace {

class NameEntry : public UiFixture {
protected:
    NameEntry() {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* go = MakeImage("Name", canvas, 0, 0, 300, 50);
        field = go->AddComponent<InputField>();
        GameObject* label = GameObject::Create("Text", &go->transform());
        Place(label, 0, 0, 300, 50);
        field->textComponent = label->AddComponent<Text>();
        GameObject* hint = GameObject::Create("Hint", &go->transform());
        Place(hint, 0, 0, 300, 50);
        field->placeholder = hint->AddComponent<Text>();
        MakeButton("Elsewhere", canvas, 500, 0, 100, 50);
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        engine.Frame(kDt);
    }
    // Types as the keyboard would: the text arrives with the next frame.
    void Type(const std::string& text) {
        Input::TypeText(text);
        engine.Frame(kDt);
    }

    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

}  // namespace

TEST_F(NameEntry, TheLimitCountsCharactersWhenTypingAndSetting) {
    struct Case {
        int limit;
        std::string typed, kept;
    };
    const Case cases[] = {
        {5, "abcdefg", "abcde"},
        {0, "abcdefg", "abcdefg"},
        {7, "h\xC3\xA9llo w\xC3\xB6rld", "h\xC3\xA9llo w"},  // é and ö are one character each
        {3, "ab\xC3\xA9\b\bc", "ac"},                        // a backspace takes a whole é
        {2, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->characterLimit = c.limit;
        // The cases share one field, so it is emptied first; text left from the case before would
        // use up part of the limit.
        field->SetTextWithoutNotify("");
        ASSERT_TRUE(Ui::Click("Canvas/Name"));
        // The text is handed straight to the field, so no frame is needed here.
        field->ProcessTyping(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        if (c.typed.find('\b') == std::string::npos) {  // setting takes the text as it is
            field->SetText(c.typed);
            EXPECT_EQ(field->text(), c.kept);
        }
    }
}

TEST_F(NameEntry, TypingReachesTheFocusedFieldAndReturnEndsTheEdit) {
    Type("Bo");
    EXPECT_EQ(field->text(), "");  // not focused yet
    ASSERT_TRUE(Ui::Click("Canvas/Name"));
    EXPECT_TRUE(field->isFocused());
    Type("Bo");
    Type("b");
    // The "Bo" typed before the click was dropped, not held back; otherwise this would read
    // "BoBob".
    EXPECT_EQ(field->text(), "Bob");
    EXPECT_EQ(field->textComponent->text, "Bob");
    EXPECT_FALSE(field->placeholder->enabled());
    // Both letters of "Bo" came in one frame and gave one notification, which carries the whole
    // text and not just the new part.
    EXPECT_EQ(changes, (std::vector<std::string>{"Bo", "Bob"}));
    EXPECT_TRUE(ends.empty());

    Input::TapKey(KeyCode::Return);
    engine.Frame(kDt);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Bob"});
    Type("x");
    EXPECT_EQ(field->text(), "Bob");
}

TEST_F(NameEntry, EscapeGivesBackTheTextTheEditBeganWith) {
    field->SetText("Ann");
    // SetText has itself reported "Ann", so the list is emptied to leave just what the edit
    // reports.
    changes.clear();
    ASSERT_TRUE(Ui::Click("Canvas/Name"));
    Type("ie");
    Input::TapKey(KeyCode::Escape);
    engine.Frame(kDt);
    EXPECT_EQ(field->text(), "Ann");
    // Typing goes on after the existing text, giving "Annie". Putting "Ann" back is a change too
    // and is reported, and the end of the edit then carries the restored text.
    EXPECT_EQ(changes, (std::vector<std::string>{"Annie", "Ann"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
}

TEST_F(NameEntry, PressingElsewhereEndsTheEdit) {
    ASSERT_TRUE(Ui::Click("Canvas/Name"));
    Type("Zed");
    ASSERT_TRUE(Ui::Click("Canvas/Elsewhere"));
    // No frame runs after the click, so the press on the other button must itself take the focus
    // away.
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Zed"});
}

TEST_F(NameEntry, OnlyRealChangesAreTold) {
    field->SetText("Kim");
    // Setting the same text again must stay silent. The silent setter below still has to update
    // the label.
    field->SetText("Kim");
    field->SetTextWithoutNotify("Lee");
    EXPECT_EQ(changes, std::vector<std::string>{"Kim"});
    EXPECT_EQ(field->textComponent->text, "Lee");
}

TEST_F(NameEntry, AReadOnlyOrLockedFieldTakesNoTyping) {
    field->readOnly = true;
    // A read-only field accepts the click, but the typing that follows leaves it unchanged.
    ASSERT_TRUE(Ui::Click("Canvas/Name"));
    Type("abc");
    EXPECT_EQ(field->text(), "");
    // Ends whatever the first click began, so that the focus check at the end tests the refused
    // click alone.
    field->DeactivateInputField();
    field->readOnly = false;
    field->interactable = false;
    EXPECT_EQ(Ui::Click("Canvas/Name").status, PressStatus::NotInteractable);
    EXPECT_FALSE(field->isFocused());
}

using StringEvents = UiFixture;

TEST_F(StringEvents, SceneListenersGetTheTextOrTheirOwnArguments) {
    // The three listeners differ in their arguments: "Say" without args receives the field's text,
    // "Say" with args receives "fixed" instead, and "Hit" takes nothing.
    LoadScene(R"({"objects": [
      {"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "InputField", "characterLimit": 4, "text": "Robert", "onEndEdit": [
            {"target": {"ref": "Probe", "component": "UiProbe"}, "method": "Say"},
            {"target": {"ref": "Probe", "component": "UiProbe"}, "method": "Say", "args": ["fixed"]},
            {"target": {"ref": "Probe", "component": "UiProbe"}, "method": "Hit"}]}]}]}]})");
    auto* field = engine.FindByPath("Canvas/Name")->GetComponent<InputField>();
    auto* probe = engine.FindByPath("Probe")->GetComponent<UiProbe>();
    EXPECT_EQ(field->text(), "Robe");
    // This drops listeners added at run time; those from the scene stay, as the log below shows.
    field->onEndEdit.RemoveAllListeners();
    ASSERT_TRUE(Ui::Click("Canvas/Name"));
    // Ending an edit calls the listeners even though nothing was typed.
    field->DeactivateInputField();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"say:Robe", "say:fixed", "hit"}));
}

TEST_F(StringEvents, AListenerThatCannotTakeTheCallIsALoadError) {
    std::string error = LoadError(R"({"objects": [
      {"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Name", "components": [{"type": "InputField", "onValueChanged": [
        {"target": {"ref": "Probe", "component": "UiProbe"}, "method": "Say", "args": [1, 2]}]}]}]})");
    EXPECT_NE(error.find("ui-test.json"), std::string::npos) << error;
    // The path holds the listener's index in its list, so the faulty entry can be found among
    // several.
    EXPECT_NE(error.find("onValueChanged[0].target"), std::string::npos) << error;
    EXPECT_NE(error.find("Say takes 1 argument(s), the listener gives 2"), std::string::npos)
        << error;
}
