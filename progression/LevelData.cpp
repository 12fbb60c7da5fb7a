/*
 * Converts progress to and from the class record used for storage. Both directions must agree on
 * the class name, member names and member types, because FromRecord looks members up by them and
 * rejects the whole record when one does not fit.
 */
#include "progression/LevelData.h"

namespace tf {

namespace {
constexpr const char* kClassName = "LevelData";
}

nrbf::ClassRecord LevelData::ToRecord() const {
    nrbf::ClassRecord record;
    record.name = kClassName;
    record.members = {
        {"Stars", nrbf::Int32Array(Stars)},
        {"highScore", highScore},
        {"Levels", nrbf::BoolArray(Levels)},
        {"IsGameStartedFirstTime", IsGameStartedFirstTime},
    };
    return record;
}

std::optional<LevelData> LevelData::FromRecord(const nrbf::ClassRecord& record) {
    if (record.name != kClassName) {
        return std::nullopt;
    }
    const auto* stars = record.Get<nrbf::Int32Array>("Stars");
    const auto* highscore = record.Get<int32_t>("highScore");
    const auto* levels = record.Get<nrbf::BoolArray>("Levels");
    const auto* first = record.Get<bool>("IsGameStartedFirstTime");
    if (!stars || !highscore || !levels || !first) {
        return std::nullopt;
    }
    // Filled only after every lookup has succeeded. The array lengths are not compared, so Stars
    // and Levels may differ in size.
    LevelData data;
    data.Stars = stars->value_or(std::vector<int32_t>{});
    data.highScore = *highscore;
    data.Levels = levels->value_or(std::vector<bool>{});
    data.IsGameStartedFirstTime = *first;
    return data;
}

}  // namespace tf
