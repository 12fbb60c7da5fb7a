/*
 * Tests two shops that sell for coins, each loaded from a scene held as JSON text. The first sells
 * sharks: the balance and the chosen player are read through GlobalAccess, and ownership is a
 * preference of 1 under the shark's id. The second is a wardrobe that pays from the funds store
 * and keeps owned items and the worn choice in preferences. Tests set preferences and balances
 * first, then call Open(), which loads the scene and runs one frame, and then call the shop's
 * methods directly as its buttons would.
 */
#include <gtest/gtest.h>

#include "game_flow/FrontEndFixture.h"
#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "kits/FundsStore.h"
#include "progression/BtnSharkData.h"
#include "progression/Shop.h"
#include "progression/inappurchase.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace tf;
using namespace tf::test;

namespace {

// The prices 0, 500 and 2500 are what the balances in the tests are chosen around. The mode button
// starts off not interactable and the NotEnough panel hidden, so a test that finds them otherwise
// knows the shop changed them.
constexpr const char* kShop = R"({"objects": [
  {"name": "Shop", "components": [{"type": "Shop",
    "sharkData": {"shark": [
      {"id": "great", "player": {"prefab": "prefabs/Model.json"}, "price": 0},
      {"id": "hammer", "player": {"prefab": "prefabs/Model.json"}, "price": 500},
      {"id": "tiger", "player": {"prefab": "prefabs/Model.json"}, "price": 2500}]},
    "spawnPoint": {"ref": "Stage", "component": "Transform"},
    "btnShark": {"prefab": "prefabs/SharkButton.json"}, "btnSharkSpawnPoint": {"ref": "List"},
    "btnBuy": {"ref": "Buy"}, "btnPlay": {"ref": "Play"}, "pnlCoinsNotEnough": {"ref": "NotEnough"},
    "txtSharkPrice": {"ref": "Price", "component": "Text"},
    "txtCoins": {"ref": "Coins", "component": "Text"}, "ModeBtn": {"ref": "Mode"}}]},
  {"name": "Stage"}, {"name": "List"}, {"name": "Buy"}, {"name": "Play"},
  {"name": "NotEnough", "active": false},
  {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Mode", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                  {"type": "Button", "interactable": false}],
   "children": [{"name": "Shade"}, {"name": "Lock"}, {"name": "Caption"}]}
]})";

class ShopTest : public FrontEndTest {
protected:
    // The scene names these prefabs by path, so they must be in the content folder before Open()
    // loads it.
    ShopTest() {
        Write("prefabs/Model.json", R"({"name": "Model"})");
        Write("prefabs/SharkButton.json", R"({"name": "SharkButton", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
            {"type": "BtnSharkData", "iconLock": {"ref": "SharkButton/Lock"}}],
            "children": [{"name": "Lock"}]})");
    }
    // Uses EXPECT because googletest's fatal assertions need a function that returns void. A
    // failed load is reported here but does not stop the test, so a caller may want to check the
    // result for null.
    Shop* Open() {
        EXPECT_EQ(Load(kShop), "");
        engine.Frame(1 / 60.f);
        return Shop::ins.Get();
    }
    std::string CoinsLabel() { return engine.FindByPath("Coins")->GetComponent<Text>()->text; }
    // List entries are looked up by their index as a name, so shark 1 has its lock at List/1/Lock.
    bool Locked(int i) { return Active("List/" + std::to_string(i) + "/Lock"); }
};

TEST_F(ShopTest, OpeningOwnsTheFirstSharkAndListsTheRestLocked) {
    Shop* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("great"), 1);
    // Fatal, because the lock lookups below need all three entries to exist.
    ASSERT_EQ(shop->btnSharkList.size(), 3u);
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Locked(1));
    EXPECT_TRUE(Locked(2));
    EXPECT_TRUE(Active("Play"));
    EXPECT_FALSE(Active("Buy"));
    // One model stands on the stage, not one for each shark.
    EXPECT_EQ(engine.FindByPath("Stage")->transform().childCount(), 1);
    EXPECT_FALSE(engine.FindByPath("Mode")->GetComponent<Button>()->interactable);
}

TEST_F(ShopTest, BuyingChecksTheBalanceAndTheLabelFollowsIt) {
    struct Case {
        int balance;
        int shark;
        bool bought;
        int after;
    };
    // Each price is tried from both sides: 500 buys the 500 shark and leaves 0, while 499 is
    // refused and kept. Likewise 3000 - 2500 leaves 500, and 2499 is one coin short.
    for (Case c : {Case{500, 1, true, 0}, Case{499, 1, false, 499}, Case{3000, 2, true, 500},
                   Case{2499, 2, false, 2499}}) {
        SCOPED_TRACE(c.balance);
        // Drops the ownership left by the case before, which would otherwise make the shark
        // playable at once. The balance is set afterwards, so the clearing cannot undo it.
        PlayerPrefs::DeleteAll();
        GlobalAccess::SetCurrentCoinAmount(c.balance);
        Shop* shop = Open();
        Seconds(3.5f);  // the count-up has finished
        shop->PickShark(c.shark);
        EXPECT_TRUE(Active("Buy"));
        EXPECT_FALSE(Active("Play"));
        EXPECT_EQ(GlobalAccess::CurrentPlayer(), 0);  // not owned: not played yet
        shop->Buy();
        EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), c.after);
        // Ownership is stored under the shark's id, not its index.
        EXPECT_EQ(PlayerPrefs::GetInt(shop->sharkData.shark[c.shark].id), c.bought ? 1 : 0);
        EXPECT_EQ(GlobalAccess::CurrentPlayer(), c.bought ? c.shark : 0);
        EXPECT_EQ(Active("NotEnough"), !c.bought);
        EXPECT_EQ(Locked(c.shark), !c.bought);
        EXPECT_EQ(Active("Play"), c.bought);
        // The label shows the balance after the purchase, not the one the shop opened with.
        EXPECT_EQ(CoinsLabel(), std::to_string(c.after));
    }
}

TEST_F(ShopTest, PickingAnOwnedSharkPlaysItAtOnce) {
    // Set before opening, so the shop finds the shark already owned.
    PlayerPrefs::SetInt("tiger", 1);
    Shop* shop = Open();
    shop->PickShark(2);
    EXPECT_EQ(GlobalAccess::CurrentPlayer(), 2);
    EXPECT_TRUE(Active("Play"));
    EXPECT_FALSE(Active("Buy"));
}

TEST_F(ShopTest, AVideoUnlockTakesNoCoins) {
    Shop* shop = Open();
    shop->PickShark(2);
    // Called directly, as if a video had just ended. The shark picked last is the one unlocked.
    shop->AfterVideo();
    EXPECT_EQ(PlayerPrefs::GetInt("tiger"), 1);
    EXPECT_EQ(GlobalAccess::CurrentPlayer(), 2);
    // The test sets no balance, so 500 is the starting amount. The tiger costs 2500, so it cannot
    // have been paid for.
    EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), 500);
    EXPECT_FALSE(Locked(2));
    // Asking for a video with no ad service in the scene changes nothing.
    shop->PickShark(1);
    shop->WatchVideo();
    // Leaves time for a late reward before the shark is checked as still not owned.
    Seconds(1);
    EXPECT_EQ(PlayerPrefs::GetInt("hammer"), 0);
}

// The counterpart of the opening test, where the preference is unset and the button stays off. The
// shade and lock go, while the caption beside them has to stay.
TEST_F(ShopTest, AnUnlockedModeOpensItsButtonFromTheStart) {
    PlayerPrefs::SetInt(PrefKeys::Mode, 1);
    Open();
    EXPECT_TRUE(engine.FindByPath("Mode")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Active("Mode/Shade"));
    EXPECT_FALSE(Active("Mode/Lock"));
    EXPECT_TRUE(Active("Mode/Caption"));
}

TEST_F(ShopTest, TheModeChoiceSetsFreeModeAndLeaves) {
    // Free mode leaves for this scene, so it has to exist.
    Write("scenes/Loading.json", R"({"objects": []})");
    for (bool free : {true, false}) {
        SCOPED_TRACE(free);
        // The pass before has left the shop's scene, so each one opens it again.
        Open()->GoToFreeMode(free);
        engine.Frame(1 / 60.f);
        // The default of -1 keeps a missing key from passing as the 0 expected for false.
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::FreeMode, -1), free ? 1 : 0);
        EXPECT_EQ(Scene(), free ? "Loading" : "LevelSelection");
    }
}

// The wardrobe pays from the funds store's "coins".
constexpr const char* kWardrobe = R"({"objects": [
  {"name": "Wardrobe", "components": [{"type": "inappurchase",
    "buyy": {"ref": "Buy"}, "BuyPnl": {"ref": "BuyPnl"}, "playbtn": {"ref": "Play"},
    "watchVideoPanel": {"ref": "Video"}, "popUpMsg": {"ref": "Popup"},
    "scoretxt": {"ref": "Coins", "component": "Text"},
    "playerData": [{"Player": {"ref": "Girl"}, "P_BodyTexture": ["skin-0", "skin-1"],
                    "HairTextures": ["hair-0", "hair-1"], "texturePrices": [0, 300],
                    "Hats": [{"HatObj": {"ref": "Girl/Cap"}, "HatPrice": 0},
                             {"HatObj": {"ref": "Girl/m_CowboyHat01"}, "HatPrice": 800}],
                    "Glasses": [{"GlassesObj": {"ref": "Girl/Line20"}, "GlassesPrice": 0}]},
                   {}, {}]}]},
  {"name": "Buy"}, {"name": "BuyPnl", "active": false}, {"name": "Play"},
  {"name": "Video", "active": false},
  {"name": "Popup", "active": false, "children": [{"name": "Text", "components": [
    {"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Girl", "children": [{"name": "Cap", "active": false},
    {"name": "m_CowboyHat01", "active": false}, {"name": "Line20", "active": false}]}
]})";

// Builds on ShopTest for CoinsLabel(), which works because this scene also names its text object
// Coins. Open() here hides the inherited one, so these tests load the wardrobe.
class WardrobeTest : public ShopTest {
protected:
    WardrobeTest() {
        // Each test gets its own store in the scratch data folder, starting with 1000 coins.
        Funds::Use(std::make_unique<FundsStore>(
            data_ / "funds.db", std::map<std::string, int, std::less<>>{{"coins", 1000}}));
    }
    // Runs before the base class destructors, so the store is closed while the fixture's folder is
    // still there.
    ~WardrobeTest() override { Funds::Close(); }
    inappurchase* Open() {
        EXPECT_EQ(Load(kWardrobe), "");
        engine.Frame(1 / 60.f);
        return inappurchase::ins.Get();
    }
};

TEST_F(WardrobeTest, OpeningWearsTheStoredItemsAndOwnsTheDefaults) {
    // Choices count from 0, so 1 is the cowboy hat. No glasses are stored, so entry 0 is worn.
    PlayerPrefs::SetInt(PrefKeys::SetHat, 1);
    inappurchase* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Active("Girl/m_CowboyHat01"));
    EXPECT_TRUE(Active("Girl/Line20"));
    // The first entry of each kind, priced 0, is owned under its texture or object name. That
    // holds for the Cap too, although the other hat is worn.
    for (const char* key : {"skin-0", "Cap", "Line20"}) {
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    }
    EXPECT_EQ(CoinsLabel(), "1000");
}

TEST_F(WardrobeTest, BuyingPaysFromTheFundsStoreAndTooFewCoinsBuysNothing) {
    inappurchase* w = Open();
    // Choosing does not pay; openbuyy() does, and 1000 - 800 leaves 200.
    w->ChooseHat(1);  // 800 of the 1000 coins
    w->openbuyy();
    EXPECT_EQ(Funds::Current().Balance("coins"), 200);
    EXPECT_EQ(CoinsLabel(), "200");  // read back from the store
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SetHat), 1);

    w->ChooseTexture(1);
    Seconds(0.5f);  // the skin change has run
    w->openbuyy();  // 300 > 200
    // The refused skin leaves the balance alone, and the video panel opens in place of the
    // purchase panel.
    EXPECT_EQ(Funds::Current().Balance("coins"), 200);
    EXPECT_TRUE(Active("Video"));
    EXPECT_FALSE(Active("BuyPnl"));
}

TEST_F(WardrobeTest, VideosPayOnlyTheRewardChosen) {
    inappurchase* w = Open();
    w->ifVideoWatched();  // no video chosen
    EXPECT_EQ(Funds::Current().Balance("coins"), 1000);
    // Choice 1 pays 1000 coins, taking the balance from 1000 to 2000.
    w->watchVideo(1);
    w->ifVideoWatched();
    EXPECT_EQ(Funds::Current().Balance("coins"), 2000);
    EXPECT_EQ(CoinsLabel(), "2000");
    // Choice 2 adds to the Ads count instead of the coins. It stays chosen after a reward, so two
    // finished videos count 2.
    w->watchVideo(2);
    w->ifVideoWatched();
    w->ifVideoWatched();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Ads), 2);
    w->GoToFreeMode(true);  // needs exactly one
    EXPECT_TRUE(Active("Popup"));
    // The popup shows the count against the one needed. With 2 the mode is not entered and
    // FreeMode stays unset.
    EXPECT_EQ(engine.FindByPath("Popup/Text")->GetComponent<Text>()->text, "2 / 1");
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::FreeMode), 0);
    // The popup closes by itself within this time.
    Seconds(4.1f);
    EXPECT_FALSE(Active("Popup"));
}

}  // namespace
