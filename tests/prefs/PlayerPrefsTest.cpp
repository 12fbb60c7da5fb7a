/*
 * Checks that the preference store gives back exactly what was written, first from the open store
 * and again after the file is closed and reopened. Small factory functions wrap each store call in
 * a closure, so a table row can hold a history of writes that runs only once the test has opened a
 * store. One shared check then reads a key through every typed getter and compares each answer
 * with the stored value or the caller's default. The other tests cover awkward contents, switching
 * between files and the default file. PlayerPrefs is reached through static calls, so whichever
 * store was opened last is state shared by all the code here.
 */
#include "prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// No case stores any of these three values, so a default coming back can't be mistaken for stored
// data.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
constexpr const char* kStringDefault = "<default>";

// One call that changes the store, for building cases.
using Write = std::function<void()>;
// Captures by copy, because the closure sits in the parameter table long after this function's
// arguments are gone.
Write Int(std::string key, int v) {
    return [=] { PlayerPrefs::SetInt(key, v); };
}
Write Float(std::string key, float v) {
    return [=] { PlayerPrefs::SetFloat(key, v); };
}
Write Str(std::string key, std::string v) {
    return [=] { PlayerPrefs::SetString(key, v); };
}
Write Delete(std::string key) {
    return [=] { PlayerPrefs::DeleteKey(key); };
}
Write DeleteAll() {
    return [] { PlayerPrefs::DeleteAll(); };
}

// After `writes`, reading `key` must give exactly the listed typed value and
// the caller's default for every other type.
struct TypeCase {
    const char* name;
    std::vector<Write> writes;
    std::string key;
    // An empty optional means the getter of that type must return the caller's default. All three
    // empty means the key must be absent.
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
};

void ExpectReads(const TypeCase& c) {
    // Tests whether an optional is filled, not what it holds, so a stored 0 or an empty string
    // still counts as a present key.
    const bool stored = c.asInt || c.asFloat || c.asString;
    EXPECT_EQ(PlayerPrefs::HasKey(c.key), stored);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, kIntDefault), c.asInt.value_or(kIntDefault));
    // Compared by bits through SameFloat, so even a change of sign on zero would fail.
    EXPECT_TRUE(
        SameFloat(PlayerPrefs::GetFloat(c.key, kFloatDefault), c.asFloat.value_or(kFloatDefault)));
    EXPECT_EQ(PlayerPrefs::GetString(c.key, kStringDefault), c.asString.value_or(kStringDefault));
}

class PlayerPrefsTypeTest : public PrefsTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(PlayerPrefsTypeTest, ReadsGiveTheStoredTypeOrTheDefault) {
    const TypeCase& c = GetParam();
    PlayerPrefs::Open(File());
    // Order matters: cases such as IntReplacedByString depend on the later write winning over the
    // earlier one.
    for (const Write& write : c.writes) {
        write();
    }
    {
        SCOPED_TRACE("while open");
        ExpectReads(c);
    }
    // The second round of reads must come from the file, which catches a value or a deletion that
    // only took effect in the open store.
    PlayerPrefs::Close();
    PlayerPrefs::Open(File());
    {
        SCOPED_TRACE("after reopening");
        ExpectReads(c);
    }
}

// For example, IntReplacedByString writes 1 and then "s" under "k". HasKey must then be true,
// GetString gives "s", GetInt falls back to -7 and GetFloat to -7.5. The lambda at the end turns
// each case's name into the test's name, so names must be unique and made of characters GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsTypeTest,
    ::testing::Values(
        TypeCase{"AbsentKey", {}, "missing", {}, {}, {}},
        TypeCase{"Int", {Int("k", 42)}, "k", 42, {}, {}},
        TypeCase{"ZeroIsStoredNotDefault", {Int("k", 0)}, "k", 0, {}, {}},
        TypeCase{"Float", {Float("k", 0.25f)}, "k", {}, 0.25f, {}},
        TypeCase{"String", {Str("k", "abc")}, "k", {}, {}, "abc"},
        TypeCase{"EmptyString", {Str("k", "")}, "k", {}, {}, ""},
        TypeCase{"DigitsStringIsNoInt", {Str("k", "42")}, "k", {}, {}, "42"},
        TypeCase{"WholeFloatIsNoInt", {Float("k", 3.0f)}, "k", {}, 3.0f, {}},
        TypeCase{"OverwriteSameType", {Int("k", 1), Int("k", 2)}, "k", 2, {}, {}},
        TypeCase{"IntReplacedByString", {Int("k", 1), Str("k", "s")}, "k", {}, {}, "s"},
        TypeCase{"StringReplacedByFloat", {Str("k", "s"), Float("k", 1.5f)}, "k", {}, 1.5f, {}},
        TypeCase{"FloatReplacedByInt", {Float("k", 1.5f), Int("k", 9)}, "k", 9, {}, {}},
        TypeCase{"CaseSensitiveUpper", {Int("Score", 1), Str("score", "s")}, "Score", 1, {}, {}},
        TypeCase{"CaseSensitiveLower", {Int("Score", 1), Str("score", "s")}, "score", {}, {}, "s"},
        TypeCase{"OtherCaseAbsent", {Int("Score", 1)}, "SCORE", {}, {}, {}},
        TypeCase{"EmptyKey", {Int("", 5)}, "", 5, {}, {}},
        TypeCase{"DeletedKey", {Int("k", 1), Delete("k")}, "k", {}, {}, {}},
        TypeCase{"DeleteLeavesOthers", {Int("a", 1), Int("b", 2), Delete("a")}, "b", 2, {}, {}},
        TypeCase{"DeleteAll", {Int("a", 1), Str("b", "x"), DeleteAll()}, "b", {}, {}, {}},
        TypeCase{"WriteAfterDeleteAll", {Int("a", 1), DeleteAll(), Int("a", 3)}, "a", 3, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Values at the edges of each type, and keys and values made of characters
// that would break SQL built by pasting text: all must come back exactly.
TEST_F(PrefsTest, AwkwardKeysAndValuesRoundTrip) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"int.min", INT_MIN}, {"int.max", INT_MAX}, {"int.minus1", -1}};
    // NaN never equals itself and -0 equals 0 under ==, so these are checked with SameFloat rather
    // than EXPECT_EQ.
    const std::vector<std::pair<std::string, float>> floats = {
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.-inf", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"float.-0", -0.0f},
        {"float.denorm", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.third", 1.0f / 3.0f}};
    // The strings with an embedded NUL pass their length, 3 + 1 + 3 = 7 and 3 + 1 + 5 = 9, because
    // a bare literal would end at the NUL.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"name", "Bruce the \"Great\" O'Shark"},
        {"it's'; DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
        {"ключ 鮫 🦈", "значение 海のサメ 🦈"},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"bytes", "\xff\xfe not utf-8 \x80"},
        {"percent_%", std::string(200000, 'z')}};

    PlayerPrefs::Open(File());
    for (const auto& [k, v] : ints) {
        PlayerPrefs::SetInt(k, v);
    }
    for (const auto& [k, v] : floats) {
        PlayerPrefs::SetFloat(k, v);
    }
    for (const auto& [k, v] : strings) {
        PlayerPrefs::SetString(k, v);
    }
    PlayerPrefs::Close();
    PlayerPrefs::Open(File());

    // The fallbacks here and in the float loop, 0 and 12, are not among the stored values, so a
    // lost entry shows up as a mismatch.
    for (const auto& [k, v] : ints) {
        EXPECT_EQ(PlayerPrefs::GetInt(k, 0), v) << k;
    }
    for (const auto& [k, v] : floats) {
        EXPECT_TRUE(SameFloat(PlayerPrefs::GetFloat(k, 12.0f), v)) << k;
    }
    for (const auto& [k, v] : strings) {
        EXPECT_EQ(PlayerPrefs::GetString(k), v) << k;
    }
    // Keys that only differ from stored ones after their NUL or quote.
    EXPECT_FALSE(PlayerPrefs::HasKey("nul"));
    EXPECT_FALSE(PlayerPrefs::HasKey("it"));

    // A key that would widen a pasted WHERE clause to every row deletes
    // itself alone, now and after reopening.
    PlayerPrefs::SetString("x' OR '1'='1", "doomed");
    // Pasted between single quotes, this key would make the condition 'x' OR '1'='1', which holds
    // for every row.
    PlayerPrefs::DeleteKey("x' OR '1'='1");
    // Unlike the key above, this one was stored before the reopening, so its row is already in the
    // file when it is deleted.
    PlayerPrefs::DeleteKey("it's'; DROP TABLE prefs; --");
    PlayerPrefs::Close();
    PlayerPrefs::Open(File());
    EXPECT_FALSE(PlayerPrefs::HasKey("x' OR '1'='1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("it's'; DROP TABLE prefs; --"));
    // One surviving string and one surviving int show that the deletions reached neither the other
    // rows nor the table itself.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Bruce the \"Great\" O'Shark");
    EXPECT_EQ(PlayerPrefs::GetInt("int.max"), INT_MAX);
}

TEST_F(PrefsTest, OpeningAnotherFileSwitchesStores) {
    PlayerPrefs::Open(File("a.db"));
    PlayerPrefs::SetInt("level", 3);
    // There is no Close() in between, since Open() alone has to leave the first store and switch
    // to the second.
    PlayerPrefs::Open(File("b.db"));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    // The same key gets a different value in each file, 3 and 8, so a mix-up would show when
    // switching back.
    PlayerPrefs::SetInt("level", 8);

    PlayerPrefs::Open(File("a.db"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    PlayerPrefs::Open(File("b.db"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
}

TEST_F(PrefsTest, FirstUseOpensPrefsDbInTheDataFolder) {
    // Leaves no store open, so that the SetString below is the first use and has to open the
    // default file itself.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::DefaultFile(), dir_ / "prefs.db");
    PlayerPrefs::SetString("lang", "de");
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    EXPECT_TRUE(fs::exists(dir_ / "prefs.db"));

    PlayerPrefs::Close();
    // Opening the same path explicitly shows that the value went into that file and was not just
    // held in memory.
    PlayerPrefs::Open(dir_ / "prefs.db");
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "de");
}

}  // namespace
}  // namespace tf
