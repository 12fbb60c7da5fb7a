#pragma once

#include <span>
#include <string_view>

#include "core/Core.h"

namespace tf {

class Button;

// What a wrecked structure is; the mission rules count them differently.
enum class WreckKind : int { Building = 0, Vehicle = 1 };

// A creature tagged "Enemy" has died.
struct KillReport {
    GameObject& victim;
    int score = 0;  // paid into the mission's score
    int exp = 0;    // experience, which reaches the shark only in free mode
    // The kind of behaviour a kill may wake in the mission's level (a spider's
    // nest opening, say); empty when the creature wakes nothing.
    std::string_view wakes;
};

// A vehicle was wrecked or a building collapsed.
struct WreckReport {
    GameObject& object;
    WreckKind kind = WreckKind::Vehicle;
    bool marked = false;  // its target marker was showing: it is a mission target
    int score = 0;
    int exp = 0;
};

// The one door through which the game's rules report into the mission
// controller of a gameplay scene: deaths, eats, wrecks, checkpoints, score
// and experience, and the in-play buttons that a skill's offer hides. The
// mission controller implements it and decides, by the mission being
// played, what each report counts for; every report that can complete a
// mission ends in the controller's progress check. Reporters include only
// this header.
class MissionHub : public Behaviour {
public:
    TF_COMPONENT(MissionHub, Behaviour)

    // The mission controller of the running gameplay scene, or null.
    static inline Ref<MissionHub> ins;

    // A kill: counted when the mission's kill filter accepts the victim,
    // with the mission's kill rules; score, experience, progress check.
    virtual void ReportKill(const KillReport& kill) = 0;
    // A wreck: counted when it is a target of the mission; score,
    // experience, progress check. True when it counted as a destroyed object.
    virtual bool ReportWreck(const WreckReport& wreck) = 0;
    // Something was eaten: one more towards the mission's eats; score,
    // experience, progress check.
    virtual void ReportEat(GameObject& food, int score, int exp) = 0;
    // A checkpoint was reached: one more towards the mission's checkpoints,
    // then the progress check.
    virtual void ReportCheckpoint(GameObject& where) = 0;
    // A hazard went off. In the missions that set hazards as checkpoints it
    // counts as one (true: the hazard spares what it hit); elsewhere false.
    virtual bool ReportHazard(GameObject& hazard) = 0;
    // A prop was smashed: its gain goes into the score, then the progress check.
    virtual void ReportSmash(int gain) = 0;
    // Score earned by a hit; no progress check of its own (the structure hit
    // reports its wreck when it gives way).
    virtual void AddScore(int points) = 0;
    // The player's shark is dead: the pause button goes dim and, when the
    // death ends the shark's run, the mission fails unless already won.
    virtual void ReportPlayerDeath(bool failsMission) = 0;

    // The in-play buttons and map, and whether creatures may hunt the shark.
    virtual void ShowPlayButtons(bool shown) = 0;
    // Holds (true) or releases the mission timer.
    virtual void HoldTimer(bool held) = 0;

    // The shark being played, or null when the chosen index has none.
    virtual GameObject* ActivePlayer() const = 0;
    // The camera that shakes on heavy hits; null when there is none.
    virtual GameObject* MainCamera() const = 0;
    // The energy-ball skill button of the in-play buttons; null when absent.
    virtual Button* SkillButton() const = 0;
    // The template of the floating texts (experience, level-up lines).
    virtual Transform* PopupTemplate() const = 0;
    // Whether the player roams the map without a mission.
    virtual bool FreeModeActive() const = 0;
    // Whether the mission being played has creatures to eat.
    virtual bool MissionHasEats() const = 0;
    // The creature templates the wave spawners populate the map with, while a
    // mission is chosen or free mode is on; empty otherwise.
    virtual std::span<const Ref<GameObject>> CreatureTemplates() const { return {}; }
    // Whether spawned insects come with their sting (capsule collider) on.
    virtual bool ArmsSpawnedInsects() const { return false; }
};

}  // namespace tf
