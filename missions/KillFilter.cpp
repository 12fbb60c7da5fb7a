/*
 * Decides by mission index and object name whether a death counts. Accepts asks WordsFor, which
 * walks kRules and returns the words of the first rule that lists the mission; the name must then
 * contain at least one of them. An empty word list accepts any name.
 */
#include "missions/KillFilter.h"

#include <algorithm>

namespace tf {

namespace {

constexpr std::string_view kHunters[] = {"Shark", "Spider", "Wizard"};
constexpr std::string_view kSpider[] = {"Spider"};
constexpr std::string_view kDiver[] = {"Diver"};
constexpr std::string_view kWaterMines[] = {"WaterMines"};
constexpr std::string_view kQueen[] = {"Queen"};
constexpr std::string_view kWizard[] = {"Wizard"};
constexpr std::string_view kDino[] = {"Dino"};

struct Rule {
    // Both spans only view the constant arrays in this namespace, so a rule owns nothing.
    std::span<const int> missions;
    std::span<const std::string_view> words;  // empty: any name
};

// The whole filter in one place. Missions 5 to 34 that hunt anything are
// listed too, so the campaign's intent for each of them is visible here.
constexpr int kHunterMissions[] = {4, 9, 12};
constexpr int kSpiderMissions[] = {7, 20, 32};
constexpr int kDiverMissions[] = {11, 21};
constexpr int kMineMissions[] = {18};
constexpr int kLateHunterMissions[] = {27, 28};
constexpr int kQueenMissions[] = {29};
constexpr int kWizardMissions[] = {33};
constexpr int kDinoMissions[] = {34};
constexpr int kAnyNameMissions[] = {5,  6,  8,  10, 13, 14, 15, 16, 17,
                                    19, 22, 23, 24, 25, 26, 30, 31};

// No mission index stands in two lists, so the order of the rules doesn't change the result. Keep
// it that way, since only the first match is used.
constexpr Rule kRules[] = {
    {kHunterMissions, kHunters},  {kSpiderMissions, kSpider},      {kDiverMissions, kDiver},
    {kMineMissions, kWaterMines}, {kLateHunterMissions, kHunters}, {kQueenMissions, kQueen},
    {kWizardMissions, kWizard},   {kDinoMissions, kDino},          {kAnyNameMissions, {}},
};

}  // namespace

std::span<const std::string_view> KillFilter::WordsFor(int missionIndex) {
    for (const Rule& rule : kRules) {
        if (std::find(rule.missions.begin(), rule.missions.end(), missionIndex) !=
            rule.missions.end()) {
            return rule.words;
        }
    }
    // An index that no rule lists, such as 2 or 40, gets an empty span and so accepts every name.
    return {};
}

bool KillFilter::Accepts(int missionIndex, std::string_view objectName) {
    auto words = WordsFor(missionIndex);
    if (words.empty()) {
        return true;
    }
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) {
        // A case-sensitive substring test: in mission 7 "Spider_2" counts, while "spider" and
        // "Shark" don't.
        return objectName.find(w) != std::string_view::npos;
    });
}

}  // namespace tf
