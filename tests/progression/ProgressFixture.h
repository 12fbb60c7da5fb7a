#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Content.h"
#include "core/Core.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/PrefKeys.h"
#include "prefs/PlayerPrefs.h"
#include "progression/LevelManger.h"
#include "progression/Levels.h"
#include "progression/ProgressFile.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"

namespace tf {

// How the level-selection scene of a test is set up.
struct SelectionSetup {
    int totalLevels = 10;
    bool zigzag = true;
    bool icons = false;
    float offset = 0;
};

// A throw-away content folder with a level-selection scene (a manager, a
// scroll view whose row receives the icons, a three-star icon template), the
// "Loading" and "MainMenu" scenes, and a scratch data folder for the
// preferences and the progress file.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        oldRoot_ = Content::Root();
        Content::SetRoot(content_.Path());
        DataFolder::SetOverride(data_.Path());
        Write("build.json", R"({"scenes": ["LevelSelection", "Loading", "MainMenu"]})");
        Write("scenes/Loading.json", R"({"objects": []})");
        Write("scenes/MainMenu.json", R"({"objects": []})");
        Write("prefabs/LevelIcon.json", kIcon);
        for (int i = 1; i <= 3; ++i) {
            Write("sprites/pics/" + std::to_string(i) + ".json", R"({"size": [64, 64]})");
        }
        BuildList::Reload();
        Sprite::ClearRegistry();
    }
    ~ProgressTest() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
        Content::SetRoot(oldRoot_);
        BuildList::Reload();
        Sprite::ClearRegistry();
    }

    static constexpr float kDt = 1.f / 60.f;

    void Write(const std::string& relative, const std::string& text) {
        auto path = content_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // The manager comes first, so that it has opened the levels by the time
    // the icons set themselves up.
    void WriteSelection(const SelectionSetup& s) {
        std::string pictures;
        for (int i = 1; i <= 3; ++i) {
            pictures += (i > 1 ? ", " : "") + ("\"pics/" + std::to_string(i) + "\"");
        }
        const std::string manager =
            R"({"name": "Manager", "components": [{"type": "LevelManger", "FileName": "Progress",
                "parentFirst": {"ref": "Canvas/Scroll/Row", "component": "Transform"},
                "IconPrefab": {"prefab": "prefabs/LevelIcon.json"},
                "scrollRect": {"ref": "Canvas/Scroll", "component": "ScrollRect"},
                "TotalLevels": )" +
            std::to_string(s.totalLevels) + ", \"zigzag\": " + (s.zigzag ? "true" : "false") +
            ", \"icons\": " + (s.icons ? "true" : "false") +
            ", \"Offset\": " + std::to_string(s.offset) + ", \"icon\": [" + pictures + "]}]}";
        const std::string canvas = R"({"name": "Canvas", "components": [{"type": "Canvas"},
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
           "children": [
             {"name": "Scroll", "components": [
                {"type": "RectTransform", "sizeDelta": [1000, 200]},
                {"type": "ScrollRect", "vertical": false,
                 "content": {"ref": "Canvas/Scroll/Row", "component": "RectTransform"}}],
              "children": [{"name": "Row", "components": [
                {"type": "RectTransform", "sizeDelta": [3000, 200]}]}]}]})";
        Write("scenes/LevelSelection.json", "{\"objects\": [" + manager + ", " + canvas + "]}");
    }

    // Loads the level-selection scene now, as the first scene of a run or as
    // a return to it; its manager is created with it.
    void EnterSelection(const SelectionSetup& s = {}) {
        WriteSelection(s);
        ASSERT_EQ(SceneManager::LoadSceneNow("LevelSelection"), "");
    }

    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kDt);
        }
    }

    std::filesystem::path File() const { return data_ / "Progress.dat"; }
    std::optional<LevelData> Stored() const {
        auto bytes = ReadFile(File());
        return bytes ? ProgressFile::Decode(*bytes) : std::nullopt;
    }
    void Store(const LevelData& d) { ASSERT_TRUE(ProgressFile::Write(File(), d)); }

    static LevelManger& Manager() { return *LevelManger::ins; }
    GameObject* At(const std::string& path) const { return engine.FindByPath(path); }

    // The level template: locked look (lock shown, button not interactable,
    // number, stars and marker hidden); the button plays the level.
    static constexpr const char* kIcon = R"({"name": "LevelIcon",
      "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "Levels", "btn": {"ref": "LevelIcon/Btn", "component": "Button"},
         "LevelNo": {"ref": "LevelIcon/Btn/No", "component": "Text"},
         "Stars": [{"ref": "LevelIcon/Star1"}, {"ref": "LevelIcon/Star2"}, {"ref": "LevelIcon/Star3"}],
         "CurrentLevel": {"ref": "LevelIcon/Marker"}, "LockIcon": {"ref": "LevelIcon/Lock"}}],
      "children": [
        {"name": "Btn", "components": [{"type": "RectTransform"}, {"type": "Image"},
           {"type": "Button", "interactable": false,
            "onClick": [{"target": {"ref": "LevelIcon", "component": "Levels"}, "method": "Play"}]}],
         "children": [{"name": "No", "active": false,
            "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]},
        {"name": "Star1", "active": false}, {"name": "Star2", "active": false},
        {"name": "Star3", "active": false}, {"name": "Marker", "active": false},
        {"name": "Lock"}]})";

    TempFolder content_{"progress-content"};
    TempFolder data_{"progress-data"};
    std::filesystem::path oldRoot_;
    Engine engine;
};

}  // namespace tf
