#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

// The content folder: scenes, prefabs, models, clips, sounds, settings and
// the build list. The host sets it from --content; it defaults to the
// repository's content/ folder.
class Content {
public:
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // A path inside the content folder for a relative name such as
    // "prefabs/Shark.json". Names that are absolute or climb out with ".."
    // are refused (nullopt).
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    // The text of a content file, or nullopt with the reason in error.
    static std::optional<std::string> ReadText(std::string_view relative,
                                               std::string* error = nullptr);
};

}  // namespace tf
