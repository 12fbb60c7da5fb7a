#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tf {

// "<file><suffix>", for the -wal/-shm companions and the ".bad" copies.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);

// Moves a damaged database file and the -wal/-shm files SQLite keeps beside
// it to "<bad>", "<bad>-wal", "<bad>-shm", replacing what an earlier move left
// there (the next free name when a folder or the like holds it). The companions go first: a fresh
// database must never start next to the old write-ahead log, which SQLite would try to replay into
// it. A companion that doesn't exist now also has its stale copy removed, so the set moved aside
// stays matched.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& bad,
               std::string& error);

// True when the database or a companion is a folder, a FIFO, a link or the
// like: never a store of ours, so it is moved aside instead of opened.
bool NotAPlainStore(const std::filesystem::path& file);

// "<bad>", or "<bad>.1", "<bad>.2"... when something that is not a plain file
// holds the name.
std::filesystem::path FreeBadName(const std::filesystem::path& bad);

// SQLite's reports (quick_check's especially) can span lines and run long;
// the log gets one line of them.
std::string OneLine(std::string_view text);

}  // namespace tf
