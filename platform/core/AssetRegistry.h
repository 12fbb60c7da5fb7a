#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Content.h"
#include "core/JsonPath.h"
#include "core/Object.h"

namespace tf {

// Where one kind of asset lives in the content folder, and how its messages
// name it: {"clips", "clip", "anim"} reads content/clips/<name>.json and
// reports "anim: clip "x": ...".
struct AssetSource {
    std::string_view folder;
    std::string_view kind;
    std::string_view subsystem;
};

// The named assets of one type: loaded from "<folder>/<name>.json" on first
// use, or registered from code. The registry owns them; everyone else holds
// Refs, which read null once an asset is unregistered.
template <class T>
class AssetRegistry {
public:
    // "shark_swim" and "shark_swim.json" name the same asset.
    static std::string_view StripJson(std::string_view name) {
        constexpr std::string_view ext = ".json";
        if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) {
            name.remove_suffix(ext.size());
        }
        return name;
    }

    static Ref<T> Find(std::string_view name) {
        auto& items = Items();
        auto it = items.find(StripJson(name));
        return it == items.end() ? nullptr : Ref<T>(it->second.get());
    }

    // Replaces an asset of the same name.
    static T& Register(std::unique_ptr<T> asset) {
        auto& slot = Items()[asset->name];
        slot = std::move(asset);
        return *slot;
    }

    static void Unregister(std::string_view name) {
        auto& items = Items();
        if (auto it = items.find(StripJson(name)); it != items.end()) {
            items.erase(it);
        }
    }

    static void Clear() { Items().clear(); }

    // The registered asset, or the one built from its content file by
    // build(doc, name) -> std::unique_ptr<T>, which may throw LoadError.
    // Null with the reason in error when the file is missing or bad.
    template <class Build>
    static Ref<T> Load(std::string_view name, const AssetSource& source, std::string& error,
                       Build&& build) {
        name = StripJson(name);
        if (auto found = Find(name)) {
            return found;
        }
        std::string prefix = std::string(source.subsystem) + ": ";
        if (name.empty()) {
            error = prefix + "an empty " + std::string(source.kind) + " name";
            return nullptr;
        }
        std::string file = std::string(source.folder) + "/" + std::string(name) + ".json";
        std::string readError;
        auto text = Content::ReadText(file, &readError);
        if (!text) {
            error =
                prefix + std::string(source.kind) + " \"" + std::string(name) + "\": " + readError;
            return nullptr;
        }
        try {
            Json doc = Json::parse(*text);
            return Ref<T>(&Register(build(doc, std::string(name))));
        } catch (const LoadError& e) {
            error = prefix + file + ": " + e.what();
        } catch (const Json::exception& e) {
            error = prefix + file + ": " + e.what();
        }
        return nullptr;
    }

private:
    using Map = std::map<std::string, std::unique_ptr<T>, std::less<>>;
    static Map& Items() {
        static Map items;
        return items;
    }
};

}  // namespace tf
