/*
 * Checks how the level selection screen turns saved progress into icons with locks, stars, a
 * marker and pictures, and what pressing an icon does. Progress must be stored before the
 * selection is entered, and frames must run before the icons are inspected. The tests then look
 * objects up by their path in the scene. The last test stands apart and checks how a container
 * takes its width from its child.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "progression/ContainerWiddth.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Ui.h"

namespace tf {
namespace {

// Five levels: 1 to 3 open with 3, 2 and 1 stars; 3 is the current level.
class LevelIconsTest : public ProgressTest {
protected:
    void SetUp() override {
        PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
        Store(LevelData({3, 2, 1, 0, 0}, 0, {true, true, true, false, false}, false));
    }
    // Icon(2, "Btn") looks up "Canvas/Scroll/Row/2/Btn", while an empty part gives the icon itself
    // without a trailing slash.
    GameObject* Icon(int n, const std::string& part = "") {
        return At("Canvas/Scroll/Row/" + std::to_string(n) + (part.empty() ? "" : "/" + part));
    }
    // Reads each star's own active flag and returns 0 to 3. It does not tell which stars are lit.
    int StarsShown(int n) {
        int shown = 0;
        for (const char* star : {"Star1", "Star2", "Star3"}) {
            shown += Icon(n, star)->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    Transform& Row() { return At("Canvas/Scroll/Row")->transform(); }
};

TEST_F(LevelIconsTest, PlainSetUpShowsLocksStarsAndTheMarker) {
    EnterSelection({.totalLevels = 5, .offset = 0.1f});
    Run();
    ASSERT_EQ(Row().childCount(), 5);
    struct Expect {
        int level;
        bool open;
        int stars;
        bool marker;
    };
    // Level 3 has one star stored, yet as the current level it must show the marker and no stars.
    for (Expect e : {Expect{1, true, 3, false}, Expect{2, true, 2, false}, Expect{3, true, 0, true},
                     Expect{4, false, 0, false}}) {
        SCOPED_TRACE(e.level);
        EXPECT_EQ(Icon(e.level)->GetComponent<Levels>()->Unlock, e.open);
        EXPECT_EQ(Icon(e.level, "Lock")->activeSelf(), !e.open);
        EXPECT_EQ(Icon(e.level, "Btn")->GetComponent<Button>()->interactable, e.open);
        EXPECT_EQ(Icon(e.level, "Btn/No")->activeSelf(), e.open);
        // The label must hold its number even on locked level 4, where it is hidden.
        EXPECT_EQ(Icon(e.level, "Btn/No")->GetComponent<Text>()->text, std::to_string(e.level));
        EXPECT_EQ(StarsShown(e.level), e.stars);
        EXPECT_EQ(Icon(e.level, "Marker")->activeSelf(), e.marker);
    }
    EXPECT_EQ(Icon(1)->transform().localScale(), Vector3(1, 1, 1));
    // The last open icon to set itself up leaves the list at its place.
    auto* scroll = At("Canvas/Scroll")->GetComponent<ScrollRect>();
    // Level 3 is at index 2 of 5, so the expected position is 0.1 + 2/5 = 0.5.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.1f + 2.f / 5.f, 1e-4f);
}

TEST_F(LevelIconsTest, BothSetUpsMakeTwoRowsWithPictures) {
    Store(LevelData({3, 2, 0}, 0, {true, true, false}, false));
    EnterSelection({.totalLevels = 3, .zigzag = true, .icons = true});
    Run();
    ASSERT_EQ(Row().childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        GameObject& icon = Row().GetChild(i)->gameObject();
        // Both rows reuse the names 1 to 3, so icons are taken by index: children 0 to 5 give 1,
        // 2, 3, 1, 2, 3.
        const int n = i % 3 + 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(icon.name, std::to_string(n));
        auto* image = icon.transform().Find("Btn")->gameObject().GetComponent<Image>();
        // Stops on an empty sprite, which could otherwise match a failed lookup below.
        ASSERT_TRUE(image->sprite);
        EXPECT_EQ(image->sprite.Get(), Sprite::Find("pics/" + std::to_string(n)));
    }
}

TEST_F(LevelIconsTest, PictureSetUpLeavesTheScrollPositionAlone) {
    EnterSelection({.totalLevels = 3, .zigzag = false, .icons = true, .offset = 0.5f});
    auto* scroll = At("Canvas/Scroll")->GetComponent<ScrollRect>();
    // Taken before any frame runs, as the icons set themselves up during Run().
    const float before = scroll->horizontalNormalizedPosition();
    Run();
    EXPECT_EQ(Row().childCount(), 3);
    // Shows that the icons did set themselves up, so an unmoved list isn't just a sign that
    // nothing ran.
    EXPECT_EQ(StarsShown(1), 3);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), before);
}

TEST_F(LevelIconsTest, PressingAnOpenIconPlaysItsLevel) {
    EnterSelection({.totalLevels = 5});
    Run();
    EXPECT_FALSE(Ui::Click("Canvas/Scroll/Row/4/Btn")) << "a locked level can't be pressed";
    ASSERT_TRUE(Ui::Click("Canvas/Scroll/Row/2/Btn"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CurrentLevel), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Complete), 2);
    // The preferences must be set by the press itself, while the scene is checked only after more
    // frames.
    Run();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
}

TEST_F(ProgressTest, ContainerWidensToItsRowAfterASecond) {
    auto* container = GameObject::Create("Container");
    auto* own = container->AddComponent<RectTransform>();
    own->sizeDelta = {300, 120};
    auto* row = GameObject::Create("Row", &container->transform())->AddComponent<RectTransform>();
    row->sizeDelta = {700, 100};
    container->AddComponent<ContainerWiddth>()->Child = row;
    // 30 is still short of the delay and the width stays at 300; the further 40 go past it.
    Run(30);
    EXPECT_FLOAT_EQ(own->size().x, 300);
    Run(40);
    // The child's 700 plus 200. The height keeps its own 120 and does not take the child's 100.
    EXPECT_FLOAT_EQ(own->size().x, 900);
    EXPECT_FLOAT_EQ(own->size().y, 120);
}

}  // namespace
}  // namespace tf
