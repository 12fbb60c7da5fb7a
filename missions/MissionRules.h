#pragma once

#include <span>
#include <string_view>

#include "game_flow/MissionHub.h"

namespace tf {

// What a kill sets off besides counting, in the missions that name it.
enum class KillEffect : int {
    DropCollider,  // the body stops blocking (divers in the diver hunts)
    SayEnemyDead,  // the log line "Enemy Dead"
    WakeLevel,     // wakes the behaviour the victim names in the mission's level
};

struct KillRule {
    std::span<const int> missions;
    std::string_view victimWord;  // part of the victim's object name
    KillEffect effect;
};

// What a wreck frees when it counts.
enum class WreckEffect : int {
    None,
    FreeCaptive,      // a captive held inside the building walks free and follows
    FreeLevelFriend,  // the friend waiting in the mission's level follows the shark
};

struct WreckRule {
    std::span<const int> missions;  // empty: every mission
    WreckKind kind;
    bool needsMark;               // counts only while its target marker shows
    std::string_view objectWord;  // part of the object's name; empty: any
    WreckEffect effect;
};

// Every rule tied to a mission index that a report into the mission
// controller sets off, in one place beside the kill filter: which kills do
// more than count, and which wrecks count as destroyed objects and what they
// free. QuestManager applies them; the reporters know nothing of missions.
class MissionRules {
public:
    static std::span<const KillRule> KillRules();
    // The effects of a counted kill of the named victim in the mission.
    template <class F>
    static void ForEachKillEffect(int mission, std::string_view victimName, F&& apply) {
        for (const KillRule& rule : KillRules()) {
            if (Lists(rule.missions, mission) &&
                victimName.find(rule.victimWord) != std::string_view::npos) {
                apply(rule.effect);
            }
        }
    }

    static std::span<const WreckRule> WreckRules();
    // The first rule under which the wreck counts in the mission; null when
    // it does not count.
    static const WreckRule* CountingWreck(int mission, WreckKind kind, bool marked,
                                          std::string_view objectName);

    // Missions whose hazards (mines) count as checkpoints instead of killing.
    static bool HazardIsCheckpoint(int mission);
    // Missions whose spawned insects sting (their capsule collider is on).
    static bool SpawnedInsectsSting(int mission);

    static bool Lists(std::span<const int> missions, int mission);
};

}  // namespace tf
