/*
 * Switches a rig on and off and checks that the HideWhileActive component on it hides its listed
 * objects while the rig is active and afterwards shows again only the ones it hid itself.
 */
#include <gtest/gtest.h>

#include "core/Core.h"
#include "utilities/HideWhileActive.h"

using namespace tf;

TEST(HideWhileActiveTest, HidesItsTargetsWhileOnAndShowsOnlyThoseItHid) {
    Engine engine;
    GameObject* hud = GameObject::Create("Hud");
    GameObject* map = GameObject::Create("Map");
    GameObject* offer = GameObject::Create("Offer");
    offer->SetActive(false);  // hidden for its own reasons
    GameObject* rig = GameObject::Create("Rig");
    // The rig is off before the component is added, so the target list is complete when the first
    // activation comes.
    rig->SetActive(false);
    auto* hide = rig->AddComponent<HideWhileActive>();
    hide->targets = {hud, map, offer, nullptr};

    rig->SetActive(true);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(map->activeSelf());
    EXPECT_FALSE(offer->activeSelf());

    rig->SetActive(false);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(map->activeSelf());
    EXPECT_FALSE(offer->activeSelf()) << "it was not shown when the rig came on";

    // A target gone while the rig plays is skipped when it goes.
    rig->SetActive(true);
    DestroyImmediate(map);
    rig->SetActive(false);
    EXPECT_TRUE(hud->activeSelf());
}
