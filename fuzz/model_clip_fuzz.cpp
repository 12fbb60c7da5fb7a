// libFuzzer target: any bytes as a model file and as an animation clip give
// the asset or a LoadError naming the JSON path, never a crash.
#include <vector>

#include "FuzzInput.h"
#include "anim/AnimationClip.h"
#include "render/model/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tf::Json doc;
    if (!tf::fuzz::ParseInput(data, size, doc)) {
        return 0;
    }
    try {
        if (auto model = tf::Model::FromJson(doc, "fuzz")) {
            std::vector<glm::mat4> matrices;
            model->PoseMatrices(nullptr, matrices);
        }
    } catch (const tf::LoadError&) {
    }
    try {
        tf::AnimationClip::FromJson(doc, "fuzz");
    } catch (const tf::LoadError&) {
    }
    return 0;
}
