/*
 * Checks the Firebase side of the game's analytics: the event names the wrapper builds, which
 * wrapper instance is current, how button events follow enabling and disabling, and what the
 * dependency answer switches on. Components are created directly in the fixture's engine, and
 * their calls are read back from the recorder. Tests that loop over cases clear the record inside
 * the loop, so each case is compared with its own output alone.
 */
#include <functional>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/FirebaseAnalytics.h"
#include "analytics/FirebaseEvent.h"
#include "analytics/InitializeFirebase.h"
#include "ui/Button.h"

using namespace tf;
using namespace tf::test;

namespace {

class FirebaseWrapper : public AnalyticsFixture {
protected:
    // Returns a pointer the caller doesn't own; the component belongs to its new object. Each call
    // makes another object, which the test with two wrappers relies on.
    FirebaseAnalytics* MakeWrapper() {
        return GameObject::Create("Analytics")->AddComponent<FirebaseAnalytics>();
    }
};

}  // namespace

TEST_F(FirebaseWrapper, EveryOperationBuildsItsEventName) {
    struct Case {
        std::function<void(FirebaseAnalytics&)> send;
        std::string expected;
    };
    // The names are compared letter for letter because they differ in ways that are easy to even
    // out by mistake. LogLevelComplete gives "level_complete_7" for the text "7" but
    // "level_complete_level_number7" for the number 7, and the failing variant with a mode has an
    // underscore before its number where the completing one has none. Zero and negative levels are
    // written as they are.
    const std::vector<Case> cases = {
        {[](auto& f) { f.LogEvent("menu_open"); }, "menu_open"},
        {[](auto& f) { f.LogEvent("shop", "item", "shark 3"); }, "shop{item=shark 3}"},
        {[](auto& f) { f.LogLevelStart(12); }, "level_start_12"},
        {[](auto& f) { f.LogLevelStartWithModeName(5, "Free"); },
         "level_start_mode_name_Free_level_number_5"},
        {[](auto& f) { f.LogLevelModeSelection("Free"); }, "level_start_mode_name_Free"},
        {[](auto& f) { f.LogLevelComplete(std::string("7")); }, "level_complete_7"},
        {[](auto& f) { f.LogLevelComplete(7); }, "level_complete_level_number7"},
        {[](auto& f) { f.LogLevelCompleteWithModeName(5, "Free"); },
         "level_complete_Free_level_number5"},
        {[](auto& f) { f.LogLevelFail(std::string("3")); }, "level_fail_3"},
        {[](auto& f) { f.LogLevelFailWithModeName(5, "Free"); }, "level_fail_Free_level_number_5"},
        {[](auto& f) { f.LogAdShowing("Banner"); }, "ShowingAd_Banner"},
        {[](auto& f) { f.LogIntersitialAd("LevelComplete"); },
         "Intersitial_Ad_Showing_On_LevelComplete"},
        {[](auto& f) { f.LogRewardedVideoAd("MainMenu_GetRewardedCoins"); },
         "Rewarded_Video_Ad_Showing_On_MainMenu_GetRewardedCoins"},
        {[](auto& f) { f.LogLevelStart(-1); }, "level_start_-1"},
        {[](auto& f) { f.LogLevelComplete(0); }, "level_complete_level_number0"},
    };
    FirebaseAnalytics* wrapper = MakeWrapper();
    for (const Case& c : cases) {
        calls.events.clear();
        c.send(*wrapper);
        // Comparing the whole list also catches a call that sends a second event.
        EXPECT_EQ(calls.events, std::vector<std::string>{c.expected});
    }
}

TEST_F(FirebaseWrapper, TheLastWrapperCreatedIsTheOneAndItSurvivesSceneLoads) {
    FirebaseAnalytics* first = MakeWrapper();
    FirebaseAnalytics* second = MakeWrapper();
    // Checked before any frame has run: creating the component is enough to take over Ins. The
    // move to the persistent scene is checked after a frame.
    EXPECT_EQ(FirebaseAnalytics::Ins.Get(), second);
    Frames(1);
    EXPECT_EQ(second->gameObject().scene(), &engine->PersistentScene());
    EXPECT_NE(first, second);
}

TEST_F(FirebaseWrapper, ButtonEventsFollowTheListenerRules) {
    MakeWrapper();
    struct Case {
        bool onButtonClick;
        int enablings;
        int eventsPerPressAfter;  // after a disable and one more enable
    };
    // Cleared, every enabling adds a listener and none goes; set, disabling
    // drops them all, so one is left after re-enabling.
    for (Case c : {Case{false, 2, 3}, Case{true, 2, 1}}) {
        SCOPED_TRACE(c.onButtonClick);
        GameObject* go = GameObject::Create("Play");
        auto* button = go->AddComponent<Button>();
        int otherListener = 0;
        // Stands for a listener some other code put on the same button. It is added before the
        // event component, so it is there when that component is first disabled.
        button->onClick.AddListener([&] { ++otherListener; });
        auto* event = go->AddComponent<FirebaseEvent>();
        event->eventName = "play_pressed";
        event->onButtonClick = c.onButtonClick;
        EXPECT_EQ(event->btnComp.Get(), button);
        // Starts at 1 because adding the component already enabled it once. With two enablings the
        // loop therefore runs a single time.
        for (int i = 1; i < c.enablings; ++i) {
            event->SetEnabled(false);
            event->SetEnabled(true);
        }
        calls.events.clear();
        button->onClick.Invoke();
        // With the flag cleared, two enablings leave two listeners and one press sends two events.
        // With it set, the disabling in between removed the first listener, so one event is sent.
        EXPECT_EQ(calls.events.size(), static_cast<size_t>(c.onButtonClick ? 1 : c.enablings));

        event->SetEnabled(false);
        event->SetEnabled(true);
        calls.events.clear();
        otherListener = 0;
        button->onClick.Invoke();
        // This vector constructor repeats the name, so the cleared flag expects "play_pressed"
        // three times and the set flag expects it once.
        EXPECT_EQ(calls.events,
                  std::vector<std::string>(c.eventsPerPressAfter, std::string("play_pressed")));
        EXPECT_EQ(otherListener, c.onButtonClick ? 0 : 1);  // others' listeners go too
        Destroy(go);
        // A frame runs after Destroy, before the next case creates its own object named "Play".
        Frames(1);
    }
}

TEST_F(FirebaseWrapper, CheckEventWithoutWrapperOrButtonDoesNothing) {
    GameObject* go = GameObject::Create("Loose");
    auto* event = go->AddComponent<FirebaseEvent>();
    event->eventName = "x";
    EXPECT_FALSE(event->btnComp);
    LogCapture cap;
    // Called directly, since without a button nothing would trigger it. The disabling and enabling
    // below go through the paths that handle listeners, with btnComp empty.
    event->CheckEvent();
    event->SetEnabled(false);
    event->SetEnabled(true);
    EXPECT_TRUE(calls.events.empty());
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(FirebaseWrapper, DependencyAnswerDecidesTheSwitches) {
    struct Case {
        DependencyStatus status;
        std::vector<std::string> switches;
        std::string error;
    };
    const std::vector<Case> cases = {
        {DependencyStatus::Available, {"fatal:on", "collection:on"}, ""},
        {DependencyStatus::UnavailableMissing,
         {},
         "Could not resolve all Firebase dependencies: UnavailableMissing"},
        {DependencyStatus::UnavailableOther,
         {},
         "Could not resolve all Firebase dependencies: UnavailableOther"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The new recorder has to be in place before InitializeFirebase is added, so that its
        // status is the one the component gets. Replacing it doesn't empty the record, hence the
        // clear.
        InstallSdks(c.status);
        calls.switches.clear();
        LogCapture cap;
        GameObject* go = GameObject::Create("Init");
        go->AddComponent<InitializeFirebase>();
        Frames(3);
        EXPECT_EQ(calls.switches, c.switches);
        if (c.error.empty()) {
            // A successful start must leave the log empty. A failed one must name the status and
            // leave both switches untouched, which the empty list in its case checks.
            EXPECT_TRUE(cap.Lines().empty());
        } else {
            EXPECT_TRUE(cap.Contains(c.error));
        }
        Destroy(go);
        Frames(1);
    }
}
