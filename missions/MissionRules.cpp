/*
 * Keeps mission-specific rules for kills, wrecks, hazards and insects in constant tables. The
 * yes-or-no questions go through Lists, the kill and wreck tables are handed out as spans, and
 * CountingWreck searches the wreck table for the first rule that fits.
 */
#include "missions/MissionRules.h"

#include <algorithm>

namespace tf {

namespace {

constexpr int kDiverHunts[] = {11, 21};
constexpr int kSpokenHunts[] = {4, 9, 12};
constexpr int kSpiderNest[] = {7};

constexpr KillRule kKillRules[] = {
    {kDiverHunts, "Diver", KillEffect::DropCollider},
    {kSpokenHunts, "", KillEffect::SayEnemyDead},
    {kSpiderNest, "Spider", KillEffect::WakeLevel},
};

constexpr int kCaptiveRescue[] = {22};
constexpr int kMarkedBuilding[] = {1};
constexpr int kJetSkiChases[] = {6, 17};

// Order matters where rules overlap: a marked "Jet_Ski" vehicle in mission 6 fits both vehicle
// rules and gets the first of them.
constexpr WreckRule kWreckRules[] = {
    // A building with the captive inside counts however it is marked.
    {kCaptiveRescue, WreckKind::Building, false, "", WreckEffect::FreeCaptive},
    {kMarkedBuilding, WreckKind::Building, true, "", WreckEffect::FreeLevelFriend},
    // A marked vehicle is a target in every mission.
    {{}, WreckKind::Vehicle, true, "", WreckEffect::None},
    {kJetSkiChases, WreckKind::Vehicle, false, "Jet_Ski", WreckEffect::None},
};

constexpr int kHazardCheckpoints[] = {18, 30};
constexpr int kInsectSwarms[] = {20, 21};

}  // namespace

bool MissionRules::HazardIsCheckpoint(int mission) {
    return Lists(kHazardCheckpoints, mission);
}

bool MissionRules::SpawnedInsectsSting(int mission) {
    return Lists(kInsectSwarms, mission);
}

std::span<const KillRule> MissionRules::KillRules() {
    return kKillRules;
}

std::span<const WreckRule> MissionRules::WreckRules() {
    return kWreckRules;
}

bool MissionRules::Lists(std::span<const int> missions, int mission) {
    return std::find(missions.begin(), missions.end(), mission) != missions.end();
}

// Returns a pointer into the constant table, not to be freed, or null when no rule fits. An
// unmarked vehicle "Jet_Ski_2" in mission 6 fails the third rule for lack of a mark and matches
// the fourth; in mission 5 it gets null.
const WreckRule* MissionRules::CountingWreck(int mission, WreckKind kind, bool marked,
                                             std::string_view objectName) {
    for (const WreckRule& rule : kWreckRules) {
        // An empty mission list stands for every mission, which has to be tested apart because
        // Lists returns false for an empty span.
        const bool listed = rule.missions.empty() || Lists(rule.missions, mission);
        if (listed && rule.kind == kind && (marked || !rule.needsMark) &&
            objectName.find(rule.objectWord) != std::string_view::npos) {
            return &rule;
        }
    }
    return nullptr;
}

}  // namespace tf
