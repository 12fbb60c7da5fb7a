#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "prefs/PlayerPrefs.h"

namespace tf {

// Every prefs test works on files in its own scratch folder, which is also
// the data folder, so a lazily opened default store never touches the
// player's real preferences.
class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() { DataFolder::SetOverride(dir_.Path()); }
    ~PrefsTest() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
    }

    std::filesystem::path File(const std::string& name = "prefs.db") const { return dir_ / name; }

    TempFolder dir_{"tidefang-prefs"};
};

// Floats compare by bits, so -0 differs from 0, with any NaN equal to any NaN.
inline bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace tf
