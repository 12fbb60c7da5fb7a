/*
 * Checks which object names count as kills in each mission. A table of expected words is written
 * out by hand and compared with the filter for every mission index and sample name; a mission
 * without words takes any name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "missions/KillFilter.h"

using namespace tf;

namespace {

// Every mission index of the campaign (and two past it) against names that
// carry each listed word, and names that carry none.
TEST(KillFilter, EveryMissionIndexAgainstNamesWithAndWithoutItsWords) {
    const std::set<std::string> hunters = {"Shark", "Spider", "Wizard"};
    const std::set<std::string> any = {};
    struct Row {
        std::set<int> missions;
        std::set<std::string> words;
    };
    const Row rows[] = {
        {{4, 9, 12, 27, 28}, hunters},
        {{7, 20, 32}, {"Spider"}},
        {{11, 21}, {"Diver"}},
        {{18}, {"WaterMines"}},
        {{29}, {"Queen"}},
        {{33}, {"Wizard"}},
        {{34}, {"Dino"}},
    };
    // Fish and Jet_Ski are on no list, and the lower-case shark shows that case matters: the
    // hunter missions refuse it.
    const std::string names[] = {"Shark", "Spider", "Wizard", "Diver",   "WaterMines",
                                 "Queen", "Dino",   "Fish",   "Jet_Ski", "shark"};
    for (int mission = 0; mission <= 36; ++mission) {
        const std::set<std::string>* words = &any;
        for (const Row& r : rows) {
            if (r.missions.count(mission)) {
                words = &r.words;
            }
        }
        for (const std::string& word : names) {
            // The word inside a longer object name, as spawned copies are named.
            std::string name = "Enemy_" + word + "(Clone)";
            // No words means no limit: mission 13 takes every name, mission 29 only names with
            // Queen in them.
            bool expected = words->empty() || words->count(word) > 0;
            EXPECT_EQ(KillFilter::Accepts(mission, name), expected)
                << "mission " << mission << ", " << name;
        }
        // An empty name contains no word, so it passes only where nothing is listed.
        EXPECT_EQ(KillFilter::Accepts(mission, ""), words->empty()) << "mission " << mission;
    }
}

TEST(KillFilter, ListedWordsPerMission) {
    EXPECT_EQ(KillFilter::WordsFor(29).size(), 1u);
    EXPECT_EQ(KillFilter::WordsFor(29)[0], "Queen");
    EXPECT_EQ(KillFilter::WordsFor(12).size(), 3u);
    EXPECT_TRUE(KillFilter::WordsFor(13).empty());
    // An index below 0 or past the last mission gives an empty list, not an error.
    EXPECT_TRUE(KillFilter::WordsFor(-1).empty());
    EXPECT_TRUE(KillFilter::WordsFor(35).empty());
}

}  // namespace
