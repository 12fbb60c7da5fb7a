/*
 * Keeps one root folder for the whole process and turns relative names into paths below it.
 * ReadText goes through Resolve, so a refused name never reaches the file system.
 */
#include "core/Content.h"

#include <fstream>
#include <sstream>

#ifndef TF_DEFAULT_CONTENT_DIR
#define TF_DEFAULT_CONTENT_DIR "content"
#endif

namespace tf {
namespace {
// Built on first use, so it is ready even for code that runs during static initialization.
std::filesystem::path& RootRef() {
    static std::filesystem::path root = TF_DEFAULT_CONTENT_DIR;
    return root;
}
}  // namespace

std::filesystem::path Content::Root() {
    return RootRef();
}

void Content::SetRoot(std::filesystem::path root) {
    RootRef() = std::move(root);
}

std::optional<std::filesystem::path> Content::Resolve(std::string_view relative) {
    std::filesystem::path rel(relative);
    // A root name alone, such as a drive letter, is not absolute but would replace the root when
    // joined.
    if (relative.empty() || relative.find('\0') != std::string_view::npos || rel.is_absolute() ||
        rel.has_root_name()) {
        return std::nullopt;
    }
    for (const auto& part : rel) {
        // Whole parts are compared, so a name like "a..b" passes.
        if (part == "..") {
            return std::nullopt;
        }
    }
    return RootRef() / rel;
}

std::optional<std::string> Content::ReadText(std::string_view relative, std::string* error) {
    auto path = Resolve(relative);
    if (!path) {
        if (error) {
            *error = "\"" + std::string(relative) + "\" is not a path inside the content folder";
        }
        return std::nullopt;
    }
    // Binary mode keeps line endings as stored.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        if (error) {
            *error = "cannot read " + path->string();
        }
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace tf
