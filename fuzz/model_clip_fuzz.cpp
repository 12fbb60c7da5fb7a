// libFuzzer target: any bytes as a model file and as an animation clip give
// the asset or a LoadError naming the JSON path, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "anim/AnimationClip.h"
#include "core/Core.h"
#include "render/model/Model.h"
#include "scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::Log::SetStderr(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    tf::Json doc;
    std::string error;
    if (!tf::SceneLoader::Parse(text, "fuzz.json", doc, error)) {
        return 0;
    }
    try {
        auto model = tf::Model::FromJson(doc, "fuzz");
        if (model) {
            std::vector<glm::mat4> matrices;
            model->PoseMatrices(nullptr, matrices);
        }
    } catch (const tf::LoadError&) {
    }
    try {
        auto clip = tf::AnimationClip::FromJson(doc, "fuzz");
    } catch (const tf::LoadError&) {
    }
    return 0;
}
