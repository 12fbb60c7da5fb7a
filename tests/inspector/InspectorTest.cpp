/*
 * Checks the inspector from its model up to the drawn panel. The first tests edit fields, copy
 * script steps, list objects and hold frames through InspectorModel directly; the later ones push
 * SDL events through a real window and compare captured pictures. SetField answers with an empty
 * string on success and a message on refusal. Inspector, Devices and Time keep static state that
 * outlasts an engine, so tests that change it put it back before they end.
 */
#include <SDL.h>

#include <sstream>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "devices/Devices.h"
#include "host/BotScript.h"
#include "host/ScriptRunner.h"
#include "input/Input.h"
#include "inspector/Inspector.h"
#include "inspector/InspectorModel.h"
#include "player/StatusC.h"
#include "render/Window.h"
#include "scene/SceneManager.h"
#include "support/PictureScreen.h"
#include "support/SandboxFixture.h"
#include "ui/Ui.h"

using namespace tf;

namespace {

constexpr const char* kDiver = "Enemies/Diver_1";

class InspectorEdits : public test::PlayerSandboxFixture {
protected:
    // The bite mission started, the shark biting for the given time.
    StatusC& Diver() {
        // Seeded before the load, so that random draws made while loading are fixed as well.
        Random::InitState(5);  // the same bite each run
        Load(2);
        EXPECT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn").pressed());
        return *engine.FindByPath(kDiver)->GetComponent<StatusC>();
    }
    // One bite: the attack key tapped once.
    void Bite() {
        // The tap waits for the next frame, so frames must run before its effect can be checked.
        Input::TapKey(KeyCode::A);
        Run(1);
    }
};

// With health at 1, a bite that takes any health at all is enough to kill. The next test is its
// control: same seed and same bite without the edit, so the death here is due to the edit.
TEST_F(InspectorEdits, HealthSetToOneThenABiteKills) {
    StatusC& diver = Diver();
    EXPECT_EQ(InspectorModel::SetField(diver, "health", Json(1)), "");
    EXPECT_EQ(diver.health, 1);
    Bite();
    EXPECT_TRUE(diver.dead);
}

TEST_F(InspectorEdits, WithoutTheEditTheSameBiteLeavesTheDiverAlive) {
    StatusC& diver = Diver();
    Bite();
    EXPECT_LT(diver.health, 30);
    EXPECT_FALSE(diver.dead);
}

TEST_F(InspectorEdits, RefusedValuesLeaveTheFieldAndReferencesResolveByPath) {
    StatusC& diver = Diver();
    int before = diver.health;
    // Text for a number and an unknown field name are both refused with a message, and neither may
    // disturb the health already there.
    EXPECT_NE(InspectorModel::SetField(diver, "health", Json("lots")), "");
    EXPECT_NE(InspectorModel::SetField(diver, "no such field", Json(1)), "");
    EXPECT_EQ(diver.health, before);
    Transform& t = diver.transform();
    // A vector is given as an array of three numbers; y is the middle one, hence 2.
    EXPECT_EQ(InspectorModel::SetField(t, "position", Json::parse("[1, 2, 3]")), "");
    EXPECT_NEAR(t.position().y, 2, 1e-5);
}

TEST_F(InspectorEdits, ACopiedStepPassesAsABotScriptStep) {
    StatusC& diver = Diver();
    InspectorModel::SetField(diver, "health", Json(7));
    LogCapture log;
    // The step is built from the value at this moment, so it expects the 7 just set.
    Json step = InspectorModel::ExpectStep(diver, "health");
    InspectorModel::CopyStep(step);
    EXPECT_TRUE(log.Contains("inspector: step " + step.dump()));
    Json call = InspectorModel::CallStep(diver, "Death");
    // The order matters: the expectation runs while health is still 7, before Death gets a chance
    // to change the diver.
    Json doc = {{"steps", Json::array({step, call})}};
    std::string error;
    auto script = ParseBotScript(doc, "copied.json", error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out;
    ScriptRunner runner(std::move(*script), 1 / 60.f, out);
    // Advance comes before each frame, so a step can act on the frame that follows; it returns
    // false once the script is over.
    while (runner.Advance()) {
        engine.Frame(1 / 60.f);
    }
    EXPECT_EQ(runner.failed(), 0) << out.str();
    // Two passes for two steps: a call that goes through counts as a pass, just as the expectation
    // does.
    EXPECT_EQ(runner.passed(), 2);
}

TEST(InspectorHierarchy, ListsObjectsKeptAcrossScenes) {
    Engine engine;
    ASSERT_EQ(SceneManager::LoadSceneNow("Sample"), "");
    GameObject* keeper = engine.CreateObject("Keeper");
    engine.CreateObject("Part", &keeper->transform());
    // Only the parent is marked. Part has to survive the scene change and be listed as persistent
    // through its parent.
    engine.MarkPersistent(*keeper);
    ASSERT_EQ(SceneManager::LoadSceneNow("UiTest"), "");
    bool sawKeeper = false;
    bool sawPart = false;
    bool sawScene = false;
    for (const InspectorModel::Node& n : InspectorModel::Hierarchy()) {
        // The flags gather over the whole list, so the order of the nodes does not matter. Keeper
        // is matched by pointer, which shows that the same object survived and not a copy with its
        // name.
        sawKeeper |= n.object == keeper && n.persistent && n.depth == 0;
        sawPart |= n.object->name == "Part" && n.persistent && n.depth == 1;
        sawScene |= n.object->name == "Canvas" && !n.persistent;
    }
    EXPECT_TRUE(sawKeeper);
    EXPECT_TRUE(sawPart);
    EXPECT_TRUE(sawScene);
}

TEST(InspectorModelTest, PauseHoldsFramesAndAStepLetsOneThrough) {
    InspectorModel model;
    EXPECT_FALSE(model.HoldsFrame());
    model.paused = true;
    EXPECT_TRUE(model.HoldsFrame());
    model.StepOneFrame();
    // Asking uses up the step: the first call after StepOneFrame lets a frame through and the
    // second holds again. HoldsFrame is therefore no plain query, and an extra call per frame
    // would swallow the step.
    EXPECT_FALSE(model.HoldsFrame());
    EXPECT_TRUE(model.HoldsFrame());
    // The scale is capped at 4, so 9 becomes 4 while 0.5 passes unchanged.
    InspectorModel::SetTimeScale(9);
    EXPECT_FLOAT_EQ(Time::timeScale, 4);
    InspectorModel::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    // The time scale is static, so it is set back for the tests that run after this one.
    Time::timeScale = 1;
}

TEST(InspectorInput, PressesOnThePanelDoNotReachTheGame) {
    std::string error;
    auto window = Window::Open(Window::Options{}, error);
    if (!window) {
        GTEST_SKIP() << "no display to open a window on (" << error << ")";
    }
    Devices::Start(true);
    Devices::SetEventFilter(&Inspector::Withholds);
    {
        // The block ends the engine before the filter is cleared and the devices are stopped.
        Engine engine;
        Devices::Attach();
        ASSERT_EQ(SceneManager::LoadSceneNow("PlayerSandbox"), "");
        Inspector::SetOpen(true);
        // Queues an event that takes effect at the next PumpEvents. SDL_Event is a union, so only
        // the member that fits the type is filled in.
        auto mouse = [](Uint32 type, int x, int y) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.x = x;
                e.button.y = y;
            }
            SDL_PushEvent(&e);
        };
        // Events are pumped before the frame, so that frame already sees them.
        auto frame = [&] {
            Window::Instance()->PumpEvents();
            engine.Frame(1 / 60.f);
        };
        // Over the panel (it spans the left of the window), then over the game.
        bool held[2] = {};
        for (int side = 0; side < 2; ++side) {
            int x = side == 0 ? 100 : 1000;
            mouse(SDL_MOUSEMOTION, x, 300);
            // The pointer gets two frames at its new place, so the press arrives with the move
            // already dealt with.
            frame();
            frame();
            mouse(SDL_MOUSEBUTTONDOWN, x, 300);
            frame();
            // The press may reach the game as the mouse button or as the attack key; either one
            // counts.
            held[side] = Input::GetMouseButton(0) || Input::GetKey(KeyCode::A);
            mouse(SDL_MOUSEBUTTONUP, x, 300);
            frame();
        }
        EXPECT_FALSE(held[0]) << "a press on the panel reached the game";
        EXPECT_TRUE(held[1]) << "a press on the game view did not reach it";
        // Paused, no frame runs: F2 still closes the panel, and the game does not see it.
        Inspector::model().paused = true;
        EXPECT_TRUE(Inspector::HoldsFrame());
        SDL_Event f2{};
        f2.type = SDL_KEYDOWN;
        f2.key.keysym.scancode = SDL_SCANCODE_F2;
        SDL_PushEvent(&f2);
        // Pumps without running a frame, as in a paused game. F2 must work at the event stage, or
        // a paused inspector could not be closed from the keyboard.
        Window::Instance()->PumpEvents();
        EXPECT_FALSE(Inspector::HoldsFrame());
        EXPECT_FALSE(Inspector::open());
        // This frame would show F2 as pressed if the key had been queued for the game instead of
        // withheld.
        engine.Frame(1 / 60.f);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::F2));
        Inspector::SetOpen(false);
    }
    Devices::SetEventFilter(nullptr);
    Devices::Stop();
}

// Counts the pixels in columns x0 up to but not including x1 whose red, green and blue differences
// add up to more than 0.05. Differences of 0.02 in each channel (0.06) count, 0.01 in each (0.03)
// do not. Alpha is ignored, columns past the width of a are skipped, and b must be at least as
// large as a.
size_t DifferentPixels(const Texture2D& a, const Texture2D& b, int x0, int x1) {
    size_t n = 0;
    int width = a.width;
    for (int y = 0; y < a.height; ++y) {
        for (int x = x0; x < x1 && x < width; ++x) {
            Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05f;
        }
    }
    return n;
}

TEST(InspectorPicture, OpenShowsThePanelAndClosedLeavesThePictureAsItWas) {
    test::PictureScreen screen(960, 540);
    ASSERT_EQ(test::PictureScreen::Open(), "")
        << "picture tests need a display or an off-screen GL context";
    Engine engine;
    ASSERT_EQ(SceneManager::LoadSceneNow("PlayerSandbox"), "");
    engine.Frame(1 / 60.f);
    Inspector::SetOpen(false);
    // No engine frame runs between the three captures, so the world stands still and any
    // difference comes from the inspector.
    auto before = test::PictureScreen::Capture();
    Inspector::SetOpen(true);
    Inspector::model().Select(engine.FindByPath("Shark"));
    auto open = test::PictureScreen::Capture();
    Inspector::SetOpen(false);
    auto after = test::PictureScreen::Capture();
    ASSERT_TRUE(before && open && after);
    EXPECT_EQ(before->pixels, after->pixels);
    // The panel covers the left of the screen (up to 480 pixels wide); the
    // shark's outline is drawn in the world beside it.
    size_t panel = DifferentPixels(*before, *open, 20, 400);
    // Columns 20 to 399 are 380 wide, so at least 95000 changed pixels are asked for, a little
    // under half of that strip at the full height of 540.
    EXPECT_GT(panel, size_t(380 * 500) / 2) << "the panel is not drawn";
    EXPECT_GT(DifferentPixels(*before, *open, 480, 960), 200u) << "no outline";
}

}  // namespace
