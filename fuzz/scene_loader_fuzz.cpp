// libFuzzer target: any bytes as a scene file must give either a scene or a
// clear error, never a crash, leak or undefined behaviour. Built twice: on
// the engine alone, and as game_scene_fuzz with every game component
// registered and the repository's content folder (prefabs, models, clips)
// behind it (TF_FUZZ_CONTENT_DIR).
#include "FuzzInput.h"
#include "core/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef TF_FUZZ_CONTENT_DIR
    static bool content = (tf::Content::SetRoot(TF_FUZZ_CONTENT_DIR), true);
    (void)content;
    constexpr int kFrames = 3;
#else
    constexpr int kFrames = 1;
#endif
    tf::Engine engine;
    tf::Json doc;
    if (!tf::fuzz::ParseInput(data, size, doc)) {
        return 0;
    }
    tf::SceneLoader::Result result = tf::SceneLoader::BuildScene(doc, "fuzz.json");
    if (result.ok()) {
        for (tf::GameObject* root : result.roots) {
            engine.Launch(*root);
        }
        for (int i = 0; i < kFrames; ++i) {
            engine.Frame(1 / 60.f);
        }
    }
    return 0;
}
