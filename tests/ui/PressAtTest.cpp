/*
 * Checks which button a pointer press reaches when canvases, siblings, children, masks and plain
 * graphics overlap. Each test builds a small tree, presses at canvas points and compares the
 * returned status and path, while the fixture's list records the names of the buttons that were
 * clicked, in order. A press finds the topmost graphic at the point and then looks from there up
 * through its parents for a button. The last test splits the press into its down and up halves.
 */
#include "UiFixture.h"
#include "ui/CanvasGroup.h"
#include "ui/Mask.h"
#include "ui/Text.h"
#include "ui/Ui.h"

using namespace tf;
using namespace tf::test;

namespace {

// Counts the clicks of the buttons it is given.
class PressAt : public UiFixture {
protected:
    // The name is copied into the listener, and the button is returned so that a call can wrap
    // MakeButton.
    GameObject* Counted(GameObject* button) {
        button->GetComponent<Button>()->onClick.AddListener(
            [this, name = button->name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(PressAt, TheHigherSortingOrderIsOnTop) {
    GameObject* popup = MakeCanvas("Popup", 5);
    GameObject* hud = MakeCanvas("Hud", 0);
    GameObject* late = MakeCanvas("Late", 5);  // same order, enabled later: above Popup
    Counted(MakeButton("A", hud, 0, 0, 200, 200));
    Counted(MakeButton("B", popup, 0, 0, 200, 200));
    Counted(MakeButton("C", late, 150, 150, 200, 200));

    // The point (50, 50) lies in A and B, since C starts at 150; (160, 160) lies in all three.
    // Turning off Late and then Popup uncovers B and then A at that second point.
    EXPECT_TRUE(Ui::PressAt({50, 50}));
    EXPECT_TRUE(Ui::PressAt({160, 160}));
    late->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(Ui::PressAt({160, 160}));
    popup->SetActive(false);
    EXPECT_TRUE(Ui::PressAt({160, 160}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "C", "B", "A"}));
}

TEST_F(PressAt, LaterSiblingsAndChildrenLieAbove) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* first = Counted(MakeButton("First", canvas, 0, 0, 200, 200));
    Counted(MakeButton("Second", canvas, 100, 0, 200, 200));
    Counted(MakeButton("Inner", first, 10, 10, 50, 50));

    EXPECT_TRUE(Ui::PressAt({150, 100}));  // both siblings: the later one
    EXPECT_TRUE(Ui::PressAt({20, 20}));    // the child over its parent
    // The two siblings overlap from x = 100 to 200, so moving First to the end of the list turns
    // the same press from Second to First.
    first->transform().SetAsLastSibling();
    EXPECT_TRUE(Ui::PressAt({150, 100}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second", "Inner", "First"}));
}

TEST_F(PressAt, APressGoesToTheNearestButtonAboveWhatItHits) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* ok = Counted(MakeButton("Ok", canvas, 0, 0, 200, 100));
    GameObject* label = GameObject::Create("Label", &ok->transform());
    Place(label, 10, 10, 100, 30);
    label->AddComponent<Text>()->text = "OK";

    // The point is inside the label, which has no button of its own, so the press climbs to Ok and
    // the path names the button, not the label.
    PressResult r = Ui::PressAt({20, 20});
    EXPECT_TRUE(r);
    EXPECT_EQ(r.path, "Canvas/Ok");
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

TEST_F(PressAt, GraphicsBlockOrPassThePointer) {
    GameObject* canvas = MakeCanvas("Canvas");
    Counted(MakeButton("Ok", canvas, 0, 0, 200, 200));
    GameObject* veil = MakeImage("Veil", canvas, 0, 0, 200, 200);

    // The veil has no button on itself or its parents. The press stops there and does not fall
    // through to Ok, and the path names what blocked it.
    PressResult blocked = Ui::PressAt({50, 50});
    EXPECT_EQ(blocked.status, PressStatus::NoButton);
    EXPECT_EQ(blocked.path, "Canvas/Veil");

    veil->GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(Ui::PressAt({50, 50}));
    // Switched back on so that the canvas group alone lets the next press through.
    veil->GetComponent<Image>()->raycastTarget = true;
    veil->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(Ui::PressAt({50, 50}));

    // Nothing lies at this point, which is reported differently from a graphic without a button.
    EXPECT_EQ(Ui::PressAt({500, 500}).status, PressStatus::NotFound);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Ok"}));
}

TEST_F(PressAt, MasksClipWhatLiesBelowThem) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* window = MakeImage("Window", canvas, 0, 0, 100, 100);
    window->AddComponent<Mask>();
    Counted(MakeButton("Wide", window, 0, 0, 300, 50));

    EXPECT_TRUE(Ui::PressAt({50, 20}));
    // Wide reaches to x = 300, but the mask on its parent cuts it at 100, so at 150 there is
    // nothing to hit.
    EXPECT_EQ(Ui::PressAt({150, 20}).status, PressStatus::NotFound);
    ASSERT_TRUE(Ui::ClipRectFor(*engine.FindByPath("Canvas/Window/Wide")));
    EXPECT_EQ(*Ui::ClipRectFor(*engine.FindByPath("Canvas/Window/Wide")), Rect(0, 0, 100, 100));
    // A mask clips its children and not the element that carries it.
    EXPECT_FALSE(Ui::ClipRectFor(*window));
    EXPECT_EQ(clicks, std::vector<std::string>{"Wide"});
}

TEST_F(PressAt, APressRefusedByTheButtonSaysWhy) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* ok = Counted(MakeButton("Ok", canvas, 0, 0, 200, 200));
    ok->GetComponent<Button>()->interactable = false;
    PressResult r = Ui::PressAt({50, 50});
    // A refused press still names the button, so a caller can tell it from a miss.
    EXPECT_EQ(r.status, PressStatus::NotInteractable);
    EXPECT_EQ(r.path, "Canvas/Ok");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PressAt, WorldSpaceCanvasesTakeNoPresses) {
    GameObject* bar = MakeCanvas("HealthBar");
    bar->GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    Counted(MakeButton("Ok", bar, 0, 0, 200, 200));
    EXPECT_EQ(Ui::PressAt({50, 50}).status, PressStatus::NotFound);
}

TEST_F(PressAt, ThePointerPressesWhereItWentDownAndCameUp) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* a = Counted(MakeButton("A", canvas, 0, 0, 100, 100));
    Counted(MakeButton("B", canvas, 200, 0, 100, 100));
    auto* button = a->GetComponent<Button>();
    // Without a fade the pressed colour is reached within the single frame below.
    button->colors.fadeDuration = 0;

    Ui::PointerDown({50, 50});
    engine.Frame(kDt);
    EXPECT_TRUE(button->isPointerDown());
    EXPECT_EQ(a->GetComponent<Image>()->tint, button->colors.pressedColor);
    EXPECT_TRUE(clicks.empty());
    // The release may be at another point as long as it is still on A.
    EXPECT_TRUE(Ui::PointerUp({60, 40}));
    EXPECT_FALSE(button->isPointerDown());

    Ui::PointerDown({50, 50});
    // Going down on A and up on B clicks neither of them.
    EXPECT_FALSE(Ui::PointerUp({250, 50}));  // dragged off onto B
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}
