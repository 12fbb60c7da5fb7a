/*
 * Loads a toggle from scene JSON, clicks it twice and checks that its state, its check mark and
 * its listeners, one from the scene and one added in code, follow together.
 */
#include "UiFixture.h"
#include "ui/Toggle.h"
#include "ui/Ui.h"

using namespace tf;
using namespace tf::test;

using ToggleSwitch = UiFixture;

TEST_F(ToggleSwitch, APressFlipsItAndTellsTheNewState) {
    LoadScene(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Map", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "MapToggle", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Toggle", "isOn": true, "graphic": {"ref": "Canvas/MapToggle/Check"},
           "onValueChanged": [{"target": {"ref": "Canvas/Map"}, "method": "SetActive"}]}],
         "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
      ]}]})");
    auto* toggle = engine.FindByPath("Canvas/MapToggle")->GetComponent<Toggle>();
    GameObject* map = engine.FindByPath("Canvas/Map");
    auto* check = engine.FindByPath("Canvas/MapToggle/Check")->GetComponent<Image>();
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](const bool& on) { told.push_back(on); });
    // The mark already shows after loading, because the scene starts the toggle on.
    EXPECT_EQ(check->tint.a, 1.f);

    ASSERT_TRUE(Ui::Click("Canvas/MapToggle"));
    EXPECT_FALSE(toggle->isOn());
    // The scene listener gives no arguments, so SetActive receives the toggle's new state.
    EXPECT_FALSE(map->activeSelf());
    EXPECT_EQ(check->tint.a, 0.f);
    ASSERT_TRUE(Ui::Click("Canvas/MapToggle"));
    EXPECT_TRUE(map->activeSelf());
    toggle->SetIsOnWithoutNotify(false);
    // Two clicks give two entries; the silent setter adds none, and neither did loading, since the
    // listener came later.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}
