#pragma once

#include <string>

#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneFixture.h"

namespace tf::test {

// A content folder with the front end's build order (boot, pre-menu, main
// menu, "Loading", a gameplay scene), a scratch data folder, and helpers to
// run the game for a while.
class FrontEndTest : public SceneFixture {
protected:
    FrontEndTest() {
        DataFolder::SetOverride(data_.Path());
        PlayerPrefs::Open(data_ / "prefs.db");
        Write("build.json",
              R"({"scenes": ["Boot", "PreMenu", "MainMenu", "LevelSelection", "Loading", "Game",
                             "5_MainScene"]})");
        for (const char* name :
             {"Boot", "PreMenu", "MainMenu", "LevelSelection", "Game", "5_MainScene"}) {
            Write(std::string("scenes/") + name + ".json", R"({"objects": []})");
        }
        BuildList::Reload();
    }
    ~FrontEndTest() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
    }

    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) {
            engine.Frame(1 / 60.f);
        }
    }
    std::string Scene() const { return SceneManager::GetActiveScene().name; }
    bool Active(const std::string& path) {
        GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }

    TempFolder data_{"front-end-data"};
};

}  // namespace tf::test
