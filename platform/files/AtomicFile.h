#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

// Replaces `target` with `bytes` so that, even across a crash or power loss,
// the file holds either its old content or the new one, never a mix.
// The bytes go to a uniquely named temporary in the same folder, which is
// flushed to disk and then renamed over the target; the folder is flushed
// too so the rename itself is durable. On failure the temporary is removed,
// the old target is left as it was, false is returned and, if `error` is
// given, it receives a message naming the file and the cause.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error = nullptr);

// The whole content of a file, or nullopt if it can't be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace tf
