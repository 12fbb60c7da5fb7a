/*
 * Drives delayed calls and text tweens frame by frame and checks when they fire, finish or die.
 * The fixture owns the engine and a string log; callbacks append to the log, so its contents show
 * both whether they ran and in what order. Time passes only through engine.Frame, in steps of kDt.
 * The last test needs no engine: it asks TweenTextScramble directly for the text at a given
 * progress.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "kits/Tween.h"
#include "kits/TweenTextScramble.h"
#include "ui/Text.h"

using namespace tf;

namespace {

// Frames of 0.05 s: 0.25 s is five of them.
constexpr float kDt = 0.05f;

class TweenKit : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kDt);
        }
    }
    Engine engine;
    std::vector<std::string> log;
};

// Starts a delayed call of 0.1 s from its first Update.
class DelayStarter : public Behaviour {
public:
    TF_COMPONENT(DelayStarter, Behaviour)
    std::vector<std::string>* log = nullptr;
    // Update runs every frame; without this flag each one would start another call.
    bool started = false;
    void Update() override {
        if (!started) {
            started = true;
            Tweens::DelayedCall(0.1f, [this] { log->push_back("fired"); });
        }
    }
};
void DelayStarter::Reflect(TypeBuilder<DelayStarter>&) {}

bool AllDigits(std::string_view s) {
    // The parameter is unsigned char because std::isdigit is undefined for negative values, which
    // a plain char can hold. An empty string passes, so the caller checks the length first.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

TEST_F(TweenKit, DelayedCallRunsOnRealTimeThenItsCompletionHook) {
    for (float scale : {1.f, 0.f, 0.001f}) {
        SCOPED_TRACE(scale);
        log.clear();
        Time::timeScale = scale;
        engine.Frame(kDt);
        Tweens::DelayedCall(0.25f, [&] { log.push_back("call"); }).OnComplete([&] {
            log.push_back("complete");
        });
        // Four frames make 0.20 s, short of 0.25 s; the fifth reaches it. The count is the same at
        // scale 0 because the call runs on unscaled time by default.
        Frames(4);
        EXPECT_TRUE(log.empty());
        Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"call", "complete"}));
        Frames(10);
        EXPECT_EQ(log.size(), 2u);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenKit, ACallStartedInsideAFrameCountsFromTheNextFrame) {
    GameObject::Create("S")->AddComponent<DelayStarter>()->log = &log;
    Frames(1);  // Start, then the Update that starts the call
    // The first frame's 0.05 s isn't counted, so the call stands at 0.05 s here and reaches 0.1 s
    // one frame later.
    Frames(1);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
}

TEST_F(TweenKit, ScaledDelayedCallWaitsWhileTheGameStands) {
    Time::timeScale = 0;
    Tween t = Tweens::DelayedCall(
        0.1f, [&] { log.push_back("call"); }, false);
    // Twenty frames are 1 s of real time, ten times the delay, yet none of it counts because the
    // last argument, false, selects game time.
    Frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(t.IsActive());
    Time::timeScale = 1;
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"call"});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenKit, KillStopsACallOrFinishesItAtOnce) {
    Tween quiet = Tweens::DelayedCall(0.1f, [&] { log.push_back("quiet"); }).OnComplete([&] {
        log.push_back("quiet done");
    });
    Tween finished = Tweens::DelayedCall(0.1f, [&] { log.push_back("finished"); }).OnComplete([&] {
        log.push_back("finished done");
    });
    quiet.Kill();
    // Kill(true) runs the call and then its hook before returning; the plain Kill above runs
    // neither.
    finished.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"finished", "finished done"}));
    Frames(5);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(quiet.IsActive());
    finished.Kill(true);  // a second kill of a finished tween does nothing
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenKit, LinkedCallDiesWithItsOwner) {
    GameObject* owner = GameObject::Create("Owner");
    Tweens::DelayedCall(0.1f, [&] { log.push_back("call"); }).SetLink(*owner);
    Destroy(owner);
    Frames(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenKit, ACallbackMayStartAndKillTweens) {
    Tween victim = Tweens::DelayedCall(1, [&] { log.push_back("victim"); });
    Tweens::DelayedCall(0.05f, [&] {
        log.push_back("first");
        victim.Kill();
        Tweens::DelayedCall(0.05f, [&] { log.push_back("second"); });
    });
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // The inner call was started during the first frame, so its 0.05 s is counted from this one.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Runs 1.5 s more, past the 1 s at which the killed victim would have fired.
    Frames(30);
    EXPECT_EQ(log.size(), 2u);

    // A hook that stops everything, itself and tweens not yet reached included.
    Tweens::DelayedCall(0.05f, [] {}).OnComplete([&] {
        log.push_back("stop all");
        Tweens::KillAll();
    });
    // Due in the same frame as the tween above but started after it, so KillAll must stop it
    // before its turn comes.
    Tweens::DelayedCall(0.05f, [&] { log.push_back("never"); });
    Frames(2);
    EXPECT_EQ(log.back(), "stop all");
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenKit, CountToRevealsTheNumberFromTheLeftOverScrambledDigits) {
    Text* text = GameObject::Create("Coins")->AddComponent<Text>();
    text->text = "500";
    Tweens::CountTo(*text, 1500, 0.2f);  // four frames, one digit each
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        engine.Frame(kDt);
        frames.push_back(text->text);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(frames[i]);
        ASSERT_EQ(frames[i].size(), 4u);
        // The expected shapes are 1###, 15## and 150#, with # for any digit. The text has the
        // target's four characters from the first frame, though it starts from the three of 500.
        EXPECT_EQ(frames[i].substr(0, i + 1), std::string("1500").substr(0, i + 1));
        EXPECT_TRUE(AllDigits(frames[i]));
    }
    EXPECT_EQ(frames[3], "1500");
}

TEST_F(TweenKit, TextTweenWaitsForGameTimeAndStopsWithItsText) {
    Text* text = GameObject::Create("Coins")->AddComponent<Text>();
    Time::timeScale = 0;
    Tween t = Tweens::CountTo(*text, 42, 0.1f);
    Frames(10);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(text->text.size(), 2u);
    Time::timeScale = 1;
    Frames(2);
    EXPECT_EQ(text->text, "42");

    Tween gone = Tweens::CountTo(*text, 7, 1);
    Destroy(&text->gameObject());
    Frames(3);
    EXPECT_FALSE(gone.IsActive());
}

TEST(TweenTextScramble, FramesOfTheTextTween) {
    struct Case {
        const char* what;
        std::string start;
        std::string end;
        bool richText;
        ScrambleMode mode;
        float progress;
        std::string expected;  // '#' stands for any digit
    };
    // Progress is a share of the new text's characters. At 0.5 of "12" one character is revealed,
    // and ScrambleMode::None keeps the old text after it, so "9999" gives 1 + 999. Old markup is
    // dropped first, so a bold 99 gives 1 + 9.
    const std::vector<Case> cases = {
        {"start: all scrambled", "", "1234", true, ScrambleMode::Numerals, 0, "####"},
        {"half revealed", "", "1234", true, ScrambleMode::Numerals, 0.5f, "12##"},
        {"end exactly", "", "1234", true, ScrambleMode::Numerals, 1, "1234"},
        {"beyond the end", "", "1234", true, ScrambleMode::Numerals, 7, "1234"},
        {"before the start", "", "12", true, ScrambleMode::Numerals, -1, "##"},
        {"tags stay whole and take no time", "", "<b>12</b>", true, ScrambleMode::Numerals, 0.5f,
         "<b>1#</b>"},
        {"tags as characters without rich text", "", "<b>1", false, ScrambleMode::Numerals, 0.5f,
         "<b##"},
        {"a lone '<' is a character", "", "<3", true, ScrambleMode::Numerals, 0.5f, "<#"},
        {"old text shows through", "9999", "12", true, ScrambleMode::None, 0.5f, "1999"},
        {"old markup is not shown through", "<b>99</b>", "12", true, ScrambleMode::None, 0.5f,
         "19"},
        {"a multi-byte character is revealed whole", "", "\xC3\xA9\xC3\xA9", true,
         ScrambleMode::Numerals, 0.5f, "\xC3\xA9#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TweenTextScramble s(c.start, c.end, c.richText, c.mode);
        std::string got = s.At(c.progress);
        // Sizes are in bytes and must match before the loop indexes both strings; the accented
        // letter takes two, so the last case is three bytes long.
        ASSERT_EQ(got.size(), c.expected.size()) << got;
        for (size_t i = 0; i < got.size(); ++i) {
            if (c.expected[i] == '#') {
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(got[i]))) << got;
            } else {
                EXPECT_EQ(got[i], c.expected[i]) << got;
            }
        }
    }
}
