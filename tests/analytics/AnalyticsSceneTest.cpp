/*
 * Builds a small scene from JSON, launches its root objects in the engine and checks that the
 * analytics components start both services by themselves. The scene data names the components and
 * wires the button, so the test covers the loader's type names, references and arguments as well
 * as the components. A single button press then has to reach the recorder by two separate routes.
 */
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/ByteBrewCustomEvents.h"
#include "analytics/FirebaseAnalytics.h"
#include "scene/SceneLoader.h"
#include "ui/Button.h"

using namespace tf;
using namespace tf::test;

namespace {

// The services' object as a first scene sets it up, and a menu button that
// counts its presses, once by its own event and once by a scene listener.
constexpr const char* kBootScene = R"({"objects": [
  {"name": "Analytics", "components": [
    {"type": "FirebaseAnalytics"}, {"type": "InitializeFirebase"},
    {"type": "ByteBrewCustomEvents"}, {"type": "InitializeByteBrew"}]},
  {"name": "Play", "components": [
    {"type": "Button", "onClick": [{"target": {"ref": "Analytics", "component": "FirebaseAnalytics"},
                                    "method": "LogLevelStart", "args": [4]}]},
    {"type": "FirebaseEvent", "eventName": "menu_play", "onButtonClick": true}]}
]})";

using AnalyticsScene = AnalyticsFixture;

}  // namespace

TEST_F(AnalyticsScene, ServicesComeUpFromSceneDataAndSurviveSceneLoads) {
    auto result = SceneLoader::BuildScene(Json::parse(kBootScene), "boot-test.json");
    ASSERT_TRUE(result.ok()) << result.error;
    for (GameObject* root : result.roots) {
        engine->Launch(*root);
    }
    // Six frames of 0.05 s make 0.3 s, enough for the session start, which comes a quarter second
    // after the initialiser has run.
    Frames(6);
    EXPECT_EQ(calls.switches, (std::vector<std::string>{"fatal:on", "collection:on"}));
    EXPECT_EQ(calls.custom, (std::vector<std::string>{"launch_first_time", "session_start"}));
    ASSERT_TRUE(FirebaseAnalytics::Ins);
    ASSERT_TRUE(ByteBrewCustomEvents::Instance);
    EXPECT_EQ(FirebaseAnalytics::Ins->gameObject().scene(), &engine->PersistentScene());

    // One press gives two events: the scene listener passes its argument 4 to LogLevelStart, and
    // FirebaseEvent sends its eventName. The comparison also fixes their order.
    engine->FindByPath("Play")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(calls.events, (std::vector<std::string>{"level_start_4", "menu_play"}));
}
