#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nrbf/ClassRecord.h"

namespace tf {

// The stored progress: per level (entry i is level i+1) the stars earned and
// whether it is unlocked, the never-raised best score, and the flag that asks
// the next manager to rebuild the record fresh.
class LevelData {
public:
    std::vector<int32_t> Stars;
    int32_t highScore = 0;
    std::vector<bool> Levels;
    bool IsGameStartedFirstTime = false;

    LevelData() = default;
    LevelData(std::vector<int32_t> stars, int32_t highscore, std::vector<bool> levels,
              bool isGameStartedFirstTime)
        : Stars(std::move(stars)),
          highScore(highscore),
          Levels(std::move(levels)),
          IsGameStartedFirstTime(isGameStartedFirstTime) {}

    void setStars(std::vector<int32_t> star) { Stars = std::move(star); }
    const std::vector<int32_t>& getStars() const { return Stars; }
    void setHighScore(int32_t highscore) { highScore = highscore; }
    int32_t getHighScore() const { return highScore; }
    void setLevels(std::vector<bool> levels) { Levels = std::move(levels); }
    const std::vector<bool>& getLevels() const { return Levels; }
    void setIsGameStartedFirstTime(bool isGameStartedFirstTime) {
        IsGameStartedFirstTime = isGameStartedFirstTime;
    }
    bool getIsGameStartedFirstTime() const { return IsGameStartedFirstTime; }

    // The object as the progress file stores it: class "LevelData" with its
    // four members in declaration order.
    nrbf::ClassRecord ToRecord() const;
    // The progress held by a decoded object, or nullopt when the object is
    // not a LevelData (another class, a member missing or of another type).
    // A null array reads as an empty one.
    static std::optional<LevelData> FromRecord(const nrbf::ClassRecord& record);

    bool operator==(const LevelData&) const = default;
};

}  // namespace tf
