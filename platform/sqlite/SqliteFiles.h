#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tf {

// "<file><suffix>", for the -wal/-shm companions and the ".bad" copies.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);

// Moves a damaged database file and the -wal/-shm files SQLite keeps beside
// it to "<bad>", "<bad>-wal", "<bad>-shm", replacing what an earlier move left
// there. The companions go first: a fresh database must never start next to
// the old write-ahead log, which SQLite would try to replay into it. A
// companion that doesn't exist now also has its stale copy removed, so the
// set moved aside stays matched.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& bad,
               std::string& error);

// SQLite's reports (quick_check's especially) can span lines and run long;
// the log gets one line of them.
std::string OneLine(std::string_view text);

}  // namespace tf
