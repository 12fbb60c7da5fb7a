#pragma once

#include <span>
#include <string_view>

namespace tf {

// Which deaths of creatures tagged "Enemy" count as kills, per mission
// index: a death counts when the creature's object name contains one of the
// words listed for the mission. Missions without words (0 to 3, the plain
// hunting missions and everything past the campaign's listed ones) count
// every death.
class KillFilter {
public:
    // The listed words for the mission; empty when every death counts.
    static std::span<const std::string_view> WordsFor(int missionIndex);
    // Whether the death of a creature called objectName is a kill in the mission.
    static bool Accepts(int missionIndex, std::string_view objectName);
};

}  // namespace tf
