#include "progression/ProgressFile.h"

#include <string>
#include <system_error>

#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "nrbf/Decoder.h"
#include "nrbf/Encoder.h"

namespace tf {

std::filesystem::path ProgressFile::PathFor(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        return {};
    }
    return DataFolder::Path() / (std::string(fileName) + ".dat");
}

std::filesystem::path ProgressFile::BadPath(const std::filesystem::path& file) {
    std::filesystem::path bad = file;
    bad += ".bad";
    return bad;
}

std::string ProgressFile::Encode(const LevelData& data) {
    return nrbf::Encode(data.ToRecord(), std::string(kLibraryName));
}

std::optional<LevelData> ProgressFile::Decode(std::string_view bytes) {
    auto decoded = nrbf::Decode(bytes);
    if (!decoded) {
        return std::nullopt;
    }
    return LevelData::FromRecord(*decoded);
}

bool ProgressFile::Write(const std::filesystem::path& file, const LevelData& data) {
    if (file.empty()) {
        return false;
    }
    return WriteFileAtomic(file, Encode(data));
}

std::optional<LevelData> ProgressFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    std::optional<LevelData> data;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size <= kMaxBytes) {
        if (auto bytes = ReadFile(file)) {
            data = Decode(*bytes);
        }
    }
    if (!data) {
        std::filesystem::rename(file, BadPath(file), ec);
    }
    return data;
}

}  // namespace tf
