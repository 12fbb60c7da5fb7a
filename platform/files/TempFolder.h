#pragma once

#include <filesystem>
#include <string_view>

namespace tf {

// A fresh, empty folder under the system temp directory, removed with all it
// holds when the object goes away. For tests and tools that need scratch space.
class TempFolder {
public:
    // `tag` becomes part of the name, to tell leftovers apart.
    explicit TempFolder(std::string_view tag = "tidefang");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace tf
