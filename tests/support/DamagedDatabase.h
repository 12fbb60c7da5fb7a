#pragma once

// Fixtures for the SQLite stores' recovery tests: files a store must take
// for damaged, move aside and replace.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/AtomicFile.h"

namespace tf {

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The same bytes on every call, so a file written from them can be compared
// with them later.
inline std::string RandomBytes(size_t size) {
    std::mt19937 rng(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(rng());
    }
    return bytes;
}

inline void Sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Each case leaves a damaged file at `file`.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

inline std::string DamageCaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    return info.param.name;
}

inline void NotADatabase(const std::filesystem::path& file) {
    WriteBytes(file, RandomBytes(16384));
}

// Overwrites the pages after the header page of the database at `file`
// (which must hold a few): the file still opens, and only checking its pages
// shows the damage.
inline void TrashPagesAfterTheFirst(const std::filesystem::path& file) {
    std::string bytes = *ReadFile(file);
    ASSERT_GT(bytes.size(), 4 * 4096u);
    for (size_t i = 4096; i < bytes.size(); i += 7) {
        bytes[i] = static_cast<char>(i * 31);
    }
    WriteBytes(file, bytes);
}

}  // namespace tf
