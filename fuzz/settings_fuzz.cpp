// libFuzzer target: any bytes as content/settings.json; every value the
// settings hold is read back with each typed getter, as the game reads them.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/Content.h"
#include "core/Core.h"
#include "core/Settings.h"
#include "files/TempFolder.h"

namespace {

void ReadAll(const tf::Json& at, const std::string& path) {
    tf::Settings::GetString(path, "x");
    tf::Settings::GetNumber(path, 1);
    tf::Settings::GetBool(path, true);
    tf::Settings::Has(path);
    if (at.is_object()) {
        for (auto it = at.begin(); it != at.end(); ++it) {
            ReadAll(it.value(), path.empty() ? it.key() : path + "." + it.key());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tf::TempFolder* content = [] {
        tf::Log::SetStderr(false);
        static tf::TempFolder folder("settings-fuzz");
        tf::Content::SetRoot(folder.Path());
        return &folder;
    }();
    std::ofstream(content->Path() / "settings.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tf::Settings::Reload();
    ReadAll(tf::Settings::All(), "");
    return 0;
}
