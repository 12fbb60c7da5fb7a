/*
 * Presses buttons by their path in the scene and checks who hears the click, why a press is
 * refused and how a button's tint follows its state. Some tests load the JSON menu below, whose
 * listeners come with the scene, while others build a canvas by hand and add listeners at run
 * time. The difference between those two kinds of listener runs through the tests: removing
 * run-time listeners must leave the scene's own in place. The last test covers ClickListener,
 * which ties one listener to one button at a time and has to let go of it cleanly.
 */
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "ui/CanvasGroup.h"
#include "ui/ClickListener.h"
#include "ui/Ui.h"

using namespace tf;
using namespace tf::test;

using ButtonClick = UiFixture;

namespace {

// A canvas with a probe, a panel and a button that hides the panel and
// reports to the probe.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": {"ref": "Probe", "component": "UiProbe"}, "method": "Hit"},
        {"target": {"ref": "Canvas/Panel"}, "method": "SetActive", "args": [false]}]}]},
    {"name": "Open", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": {"ref": "Canvas/Panel"}, "method": "SetActive", "args": [true]}]}]}
  ]}]})";

}  // namespace

TEST_F(ButtonClick, SceneListenersStayWhenRunTimeListenersAreRemoved) {
    LoadScene(kMenu);
    auto* probe = engine.FindByPath("Probe")->GetComponent<UiProbe>();
    auto* button = engine.FindByPath("Canvas/Close")->GetComponent<Button>();
    int runtimeCalls = 0;
    button->onClick.AddListener([&] { ++runtimeCalls; });

    ASSERT_TRUE(Ui::Click("Canvas/Close"));
    EXPECT_EQ(probe->log, std::vector<std::string>{"hit"});
    // The listener added above runs beside the scene's own, so one press reaches both.
    EXPECT_EQ(runtimeCalls, 1);

    button->onClick.RemoveAllListeners();
    ASSERT_TRUE(Ui::Click("Canvas/Close"));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"hit", "hit"}));
    EXPECT_EQ(runtimeCalls, 1);
    // The two entries are the probe's Hit and the panel's SetActive from the menu's JSON, both
    // untouched by RemoveAllListeners.
    EXPECT_EQ(button->onClick.persistent().size(), 2u);
}

TEST_F(ButtonClick, ASceneListenerCanSwitchAnObjectOnAndOff) {
    LoadScene(kMenu);
    GameObject* panel = engine.FindByPath("Canvas/Panel");
    ASSERT_TRUE(Ui::Click("Canvas/Close"));
    EXPECT_FALSE(panel->activeSelf());
    // Open sits beside the panel rather than inside it, so it can still be pressed while the panel
    // is off.
    ASSERT_TRUE(Ui::Click("Canvas/Open"));
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ButtonClick, RefusedPressesSayWhyAndRunNothing) {
    struct Case {
        const char* what;
        // Runs after the canvas and button are built and the click counter is attached, so it can
        // break exactly one thing on an otherwise pressable button.
        std::function<void(GameObject& canvas, GameObject& button)> setup;
        const char* path;
        PressStatus status;
        const char* reason;
    };
    const Case cases[] = {
        {"pressable", [](GameObject&, GameObject&) {}, "Ok", PressStatus::Pressed, ""},
        {"missing", [](GameObject&, GameObject&) {}, "Nope", PressStatus::NotFound,
         "no object at this path"},
        {"inactive parent", [](GameObject& c, GameObject&) { c.SetActive(false); }, "Ok",
         PressStatus::Inactive, "is inactive"},
        {"no button",
         [](GameObject&, GameObject& b) { DestroyImmediate(b.GetComponent<Button>()); }, "Ok",
         PressStatus::NoButton, "has no button"},
        {"button disabled",
         [](GameObject&, GameObject& b) { b.GetComponent<Button>()->SetEnabled(false); }, "Ok",
         PressStatus::Disabled, "its Button is disabled"},
        {"canvas disabled",
         [](GameObject& c, GameObject&) { c.GetComponent<Canvas>()->SetEnabled(false); }, "Ok",
         PressStatus::Hidden, "is disabled"},
        {"not interactable",
         [](GameObject&, GameObject& b) { b.GetComponent<Button>()->interactable = false; }, "Ok",
         PressStatus::NotInteractable, "is not interactable"},
        {"locked group",
         [](GameObject& c, GameObject&) { c.AddComponent<CanvasGroup>()->interactable = false; },
         "Ok", PressStatus::NotInteractable, "a canvas group above it is not interactable"},
    };
    // The canvas takes the case's own name, so the press goes to a path such as "locked group/Ok",
    // or "missing/Nope" for the object that does not exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* canvas = MakeCanvas(c.what);
        GameObject* ok = MakeButton("Ok", canvas, 0, 0, 100, 40);
        int clicks = 0;
        if (auto* b = ok->GetComponent<Button>()) {
            b->onClick.AddListener([&] { ++clicks; });
        }
        c.setup(*canvas, *ok);

        PressResult r = Ui::Click(std::string(c.what) + "/" + c.path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.Describe().find(c.reason), std::string::npos) << r.Describe();
        // Checked beside the status, so a press that is reported as refused but still runs its
        // listeners fails too.
        EXPECT_EQ(clicks, c.status == PressStatus::Pressed ? 1 : 0);
        // Takes the listener away with the button while clicks, which it holds by reference, is
        // still in scope.
        DestroyImmediate(canvas);
    }
}

TEST_F(ButtonClick, AGroupThatIgnoresItsParentsUnlocksItsPart) {
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    GameObject* popup = MakeImage("Popup", canvas, 0, 0, 500, 500);
    // The popup's group breaks the chain to the locked group on the canvas, so Ok can be pressed,
    // while Back has no such group in between and stays locked.
    popup->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    MakeButton("Ok", popup, 0, 0, 100, 40);
    MakeButton("Back", canvas, 600, 0, 100, 40);
    EXPECT_TRUE(Ui::Click("Canvas/Popup/Ok"));
    EXPECT_EQ(Ui::Click("Canvas/Back").status, PressStatus::NotInteractable);
}

TEST_F(ButtonClick, TheStateLookFollowsInteractable) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* ok = MakeButton("Ok", canvas, 0, 0, 100, 40);
    auto* button = ok->GetComponent<Button>();
    // With no fade the tint reaches its target within the single frame run after each change; a
    // longer fade could leave it between two colours when it is compared.
    button->colors.fadeDuration = 0;
    button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    engine.Frame(kDt);
    EXPECT_EQ(ok->GetComponent<Image>()->tint, Color::white());
    button->interactable = false;
    engine.Frame(kDt);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(ok->GetComponent<Image>()->tint, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(ButtonClick, RunTimeListenersComeOffOneByOne) {
    LoadScene(kMenu);
    auto* probe = engine.FindByPath("Probe")->GetComponent<UiProbe>();
    auto* button = engine.FindByPath("Canvas/Close")->GetComponent<Button>();
    std::vector<char> heard;
    const ListenerId a = button->onClick.AddListener([&] { heard.push_back('a'); });
    const ListenerId b = button->onClick.AddListener([&] { heard.push_back('b'); });
    // Three listeners let the middle one be removed, which shows that its neighbours keep both
    // their places and their order.
    const ListenerId c = button->onClick.AddListener([&] { heard.push_back('c'); });
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    EXPECT_TRUE(button->onClick.RemoveListener(b));
    EXPECT_FALSE(button->onClick.RemoveListener(b)) << "gone already";
    // Zero never names a listener, so it can stand for having none.
    EXPECT_FALSE(button->onClick.RemoveListener(0));
    EventList other;
    EXPECT_FALSE(other.RemoveListener(a)) << "an id of another list";
    ASSERT_TRUE(Ui::Click("Canvas/Close"));
    EXPECT_EQ(heard, (std::vector<char>{'a', 'c'}));
    EXPECT_EQ(probe->log, std::vector<std::string>{"hit"}) << "scene listeners stay";
}

// The probe's log counts what the ClickListener delivers and others counts a plain listener on the
// same button, so each step can tell a lost call from one removed by mistake.
TEST_F(ButtonClick, AClickListenerRemovesOnlyItsOwnListener) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* first = MakeButton("First", canvas, 0, 0, 100, 40)->GetComponent<Button>();
    auto* second = MakeButton("Second", canvas, 200, 0, 100, 40)->GetComponent<Button>();
    auto* probe = GameObject::Create("Probe")->AddComponent<UiProbe>();
    int others = 0;
    first->onClick.AddListener([&] { ++others; });

    auto listener = std::make_unique<ClickListener>();
    listener->Listen(first, *probe, &UiProbe::Hit);
    EXPECT_TRUE(listener->listening());
    ASSERT_TRUE(Ui::Click("Canvas/First"));
    EXPECT_EQ(probe->log.size(), 1u);

    listener->Stop();
    listener->Stop();  // twice is fine
    EXPECT_FALSE(listener->listening());
    ASSERT_TRUE(Ui::Click("Canvas/First"));
    EXPECT_EQ(probe->log.size(), 1u);
    // Two presses of First so far, and the plain listener heard both.
    EXPECT_EQ(others, 2) << "another listener of the same button stays";

    // Listening again moves it; Listen without a button listens to nothing.
    listener->Listen(first, *probe, &UiProbe::Hit);
    listener->Listen(second, *probe, &UiProbe::Hit);
    ASSERT_TRUE(Ui::Click("Canvas/First"));
    ASSERT_TRUE(Ui::Click("Canvas/Second"));
    // Only the press of Second adds to the log, taking it from 1 to 2; had the old connection
    // stayed, First would have made it 3.
    EXPECT_EQ(probe->log.size(), 2u);
    EXPECT_EQ(first->onClick.runtimeCount(), 1u);
    listener->Listen(nullptr, *probe, &UiProbe::Hit);
    EXPECT_FALSE(listener->listening());
    EXPECT_EQ(second->onClick.runtimeCount(), 0u);

    // Dropped by RemoveAllListeners, its Stop takes nobody else's.
    listener->Listen(first, *probe, &UiProbe::Hit);
    first->onClick.RemoveAllListeners();
    first->onClick.AddListener([&] { ++others; });
    listener->Stop();
    // The one left is the listener added after the clearing. A Stop that took it for its own would
    // bring the count to 0.
    EXPECT_EQ(first->onClick.runtimeCount(), 1u);

    // Going away, it stops; a press after its owner is gone calls nothing.
    listener->Listen(second, *probe, &UiProbe::Hit);
    listener.reset();
    EXPECT_EQ(second->onClick.runtimeCount(), 0u);
    // This listener outlives the probe it calls, unlike the one above, which went first. The
    // button is still there, so the press itself succeeds.
    ClickListener orphan;
    orphan.Listen(second, *probe, &UiProbe::Hit);
    DestroyImmediate(probe);
    // Starts after the probe is destroyed, so it catches just what the press logs.
    LogCapture cap;
    ASSERT_TRUE(Ui::Click("Canvas/Second"));
    EXPECT_EQ(cap.Count("failed"), 0u);
}
