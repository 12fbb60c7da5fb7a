/*
 * Checks the shipped model files against the clips and textures they work with, then pins down how
 * Model parses, poses, shares meshes and reports errors. Shipped assets go through LoadAsset,
 * which hands back a null result and fills an error string. Inline JSON goes through Parse, which
 * lets LoadError escape, and LoadErrorOf turns that into text. The pose, storage and bounds tests
 * share the chain in kTwoParts, so changing a size or position there means working out their
 * expected numbers again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "anim/AnimationClip.h"
#include "anim/Pose.h"
#include "core/Content.h"
#include "core/Log.h"
#include "render/model/Model.h"

using namespace tf;

namespace {

namespace fs = std::filesystem;

// Looks only at the folder itself, not at folders below it, and drops the extension, so the names
// can go straight to LoadAsset. A missing folder makes directory_iterator throw, which fails the
// test.
std::vector<std::string> ContentNames(const char* folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(TF_CONTENT_DIR) / folder)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified, so sorting keeps the order of failures the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

// Triangles a model may use, by the start of its name: schools of fish are
// drawn by the hundred, the player's shark up close.
int TriangleBudget(const std::string& model) {
    if (model.starts_with("fish_")) {
        return 400;
    }
    if (model.starts_with("shark_")) {
        return 1600;
    }
    return 1500;
}

std::unique_ptr<Model> Parse(const char* json) {
    return Model::FromJson(Json::parse(json), "test");
}

// An empty result means that no LoadError was thrown. Exceptions of other types pass through and
// fail the calling test.
std::string LoadErrorOf(const char* json) {
    try {
        Parse(json);
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

// The fourth component is 1 so that the matrix's translation applies to the point; with 0 it would
// only be rotated and scaled.
Vector3 Apply(const glm::mat4& m, Vector3 p) {
    return Vector3(m * glm::vec4(p, 1.f));
}

constexpr const char* kTwoParts = R"({"parts": [
    {"name": "Body", "shape": "box", "size": [1, 1, 2]},
    {"name": "Tail", "parent": "Body", "shape": "box", "size": [0.2, 0.5, 1],
     "position": [0, 0, -1], "offset": [0, 0, -0.5]},
    {"name": "fin", "parent": "Tail", "shape": "box", "size": [0.2, 0.5, 1], "position": [0, 0, -1],
     "scale": [1, 2, 1]}
]})";

}  // namespace

// Every model the game ships: loads, is well formed, fits its budget, and has
// the parts that the clips of its family drive.
TEST(ModelContent, EveryModelLoadsWithinBudgetAndHasItsClipParts) {
    const std::vector<std::string> models = ContentNames("models");
    // The models scenes and prefabs name.
    for (const char* required :
         {"shark_great", "shark_hammer",    "shark_tiger", "fish_small", "fish_yellow",
          "fish_blue",   "fish_striped",    "fish_red",    "diver",      "dolphin",
          "boat",        "jetski",          "building",    "crate",      "parasol",
          "tree",        "checkpoint_ring", "sea_mine",    "rock_a",     "rock_b",
          "rock_c",      "plant_kelp",      "plant_coral"}) {
        EXPECT_NE(std::find(models.begin(), models.end(), required), models.end()) << required;
    }
    const std::vector<std::string> clips = ContentNames("clips");
    for (const std::string& name : models) {
        SCOPED_TRACE(name);
        std::string error;
        Ref<Model> model = Model::LoadAsset(name, error);
        // An assertion here ends the whole test, not just this round of the loop, because the
        // lines below dereference the model.
        ASSERT_TRUE(model) << error;
        EXPECT_LE(model->parts.size(), 20u);
        EXPECT_LE(model->triangleCount(), TriangleBudget(name));
        for (size_t i = 0; i < model->parts.size(); ++i) {
            const ModelPart& part = model->parts[i];
            // Parents come before their children, so a single forward pass can build on finished
            // parent matrices. For part 0 the index has to be negative, which is how a part
            // without a parent shows.
            EXPECT_LT(part.parent, static_cast<int>(i)) << part.name;
            EXPECT_FALSE(part.mesh.empty()) << part.name;
            EXPECT_TRUE(part.meshId >= 0 && part.meshId < model->meshCount()) << part.name;
            // An empty texture name is allowed. Here the file only has to exist; whether its
            // recipe builds is checked in the texture tests.
            if (!part.texture.empty()) {
                EXPECT_TRUE(
                    fs::exists(fs::path(TF_CONTENT_DIR) / "textures" / (part.texture + ".json")))
                    << part.name << " uses texture " << part.texture;
            }
        }
        const Vector3 size = model->bounds().size();
        // These are loose limits on scale and placement: over 5 cm on each axis, a diagonal under
        // 15 m, and a centre no further from the origin than one diagonal.
        EXPECT_TRUE(size.x > 0.05f && size.y > 0.05f && size.z > 0.05f);
        EXPECT_LT(glm::length(size), 15.f);
        EXPECT_LT(glm::length(model->bounds().center), glm::length(size));
        // A clip named after a family ("shark_swim") drives parts every model
        // of that family ("shark_great") must have.
        const std::string family = name.substr(0, name.find('_') + 1);
        for (const std::string& clipName : clips) {
            // "shark_great" gives the family "shark_". For a name without an underscore, such as
            // "boat", find returns npos, adding 1 wraps it to 0 and the family is empty. The size
            // test must skip that case, because each clip name starts with the empty string.
            if (family.size() < 2 || !clipName.starts_with(family)) {
                continue;
            }
            Ref<AnimationClip> clip = AnimationClip::LoadAsset(clipName, error);
            ASSERT_TRUE(clip) << error;
            for (const ClipTrack& track : clip->tracks) {
                // FindPart gives a negative index for a name the model does not have.
                EXPECT_GE(model->FindPart(track.part), 0)
                    << clipName << " drives " << track.part << ", which " << name << " lacks";
            }
        }
    }
}

TEST(ModelPose, OffsetsMoveThePartAndItsChildrenOnly) {
    auto model = Parse(kTwoParts);
    const int body = model->FindPart("Body"), tail = model->FindPart("Tail"),
              fin = model->FindPart("fin");
    std::vector<glm::mat4> rest, posed;
    // A null pose asks for the rest pose, the baseline for the posed matrices below.
    model->PoseMatrices(nullptr, rest);
    ASSERT_EQ(rest.size(), 3u);
    // At rest the chain adds up: the fin sits 2 m behind the body, stretched.
    EXPECT_NEAR(Apply(rest[fin], {0, 0.25f, 0}).y, 0.5f, 1e-5f);
    EXPECT_NEAR(Apply(rest[fin], {0, 0, 0}).z, -2.f, 1e-5f);

    Pose pose;
    pose.Part("Tail").Set(Channel::RotationY, 90);
    model->PoseMatrices(&pose, posed);
    // The body does not move; the tail swings about its own pivot.
    EXPECT_EQ(posed[body], rest[body]);
    // Turning 90 degrees about y takes (0, 0, -1) to (-1, 0, 0). Adding the pivot at (0, 0, -1)
    // puts the tip at (-1, 0, -1).
    const Vector3 tailTip = Apply(posed[tail], {0, 0, -1});
    EXPECT_NEAR(tailTip.x, -1.f, 1e-5f);
    EXPECT_NEAR(tailTip.z, -1.f, 1e-5f);
    // The pivot itself must stay put; a rotation about the body's origin would carry it away.
    EXPECT_NEAR(glm::distance(Apply(posed[tail], {0, 0, 0}), Vector3(0, 0, -1)), 0.f, 1e-5f);
    // The fin follows its parent round.
    const Vector3 finAt = Apply(posed[fin], {0, 0, 0});
    // The fin's origin lies 1 behind the tail's pivot, the same point as the tail tip above, so it
    // lands at (-1, 0, -1) too.
    EXPECT_NEAR(finAt.x, -1.f, 1e-5f);
    EXPECT_NEAR(finAt.z, -1.f, 1e-5f);

    // The rotation offset turns about the part's own rest axes, after its
    // rest rotation; position offsets add and scale factors multiply.
    auto tilted = Parse(R"({"parts": [{"name": "Jaw", "shape": "box", "size": [1, 1, 1],
        "rotation": [0, 90, 0], "position": [1, 0, 0]}]})");
    Pose open;
    open.Part("Jaw").Set(Channel::RotationX, 90);
    open.Part("Jaw").Set(Channel::PositionY, 2);
    open.Part("Jaw").Set(Channel::ScaleZ, 3);
    tilted->PoseMatrices(&open, posed);
    // The order matters: a quarter turn about y and one about x do not commute, so swapping them
    // gives another matrix. The y position is 0 + 2, and the z scale is the default 1 times 3.
    const glm::mat4 expected =
        glm::translate(glm::mat4(1), Vector3(1, 2, 0)) * glm::mat4_cast(Quat::Euler(0, 90, 0)) *
        glm::mat4_cast(Quat::Euler(90, 0, 0)) * glm::scale(glm::mat4(1), Vector3(1, 1, 3));
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // glm stores matrices by column, hence column before row. The tolerance absorbs
            // rounding from the differently composed products.
            EXPECT_NEAR(posed[0][c][r], expected[c][r], 1e-5f);
        }
    }
}

TEST(ModelPose, ReusesTheCallersStorage) {
    auto model = Parse(kTwoParts);
    std::vector<glm::mat4> out;
    model->PoseMatrices(nullptr, out);
    // The first call has sized the vector. The second needs the same number of matrices, so an
    // unchanged address shows that it did not allocate again, which matters for a call made each
    // frame.
    const glm::mat4* storage = out.data();
    Pose pose;
    pose.Part("Tail").Set(Channel::RotationY, 30);
    model->PoseMatrices(&pose, out);
    EXPECT_EQ(out.data(), storage);
}

TEST(ModelAsset, SharesMeshesAndBoundsTheRestPose) {
    auto model = Parse(kTwoParts);
    // Tail and fin differ only by the tail's offset, which changes the geometry.
    EXPECT_EQ(model->meshCount(), 3);
    auto twins = Parse(R"({"parts": [
        {"name": "a", "shape": "cylinder", "size": [1, 2]},
        {"name": "b", "shape": "cylinder", "size": [1, 2], "position": [3, 0, 0]},
        {"name": "c", "shape": "cylinder", "size": [1, 2], "segments": 6}]})");
    // The position does not enter into sharing, so a and b use one mesh; the segment count changes
    // the geometry, so c needs its own.
    EXPECT_EQ(twins->meshCount(), 2);
    EXPECT_EQ(twins->parts[0].meshId, twins->parts[1].meshId);
    // The first size is a diameter: a starts at -0.5, and b, centred on 3, ends at 3.5.
    EXPECT_NEAR(twins->bounds().min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(twins->bounds().max().x, 3.5f, 1e-5f);
    EXPECT_NEAR(twins->bounds().size().y, 2.f, 1e-5f);
    // The offset moved the tail's mesh behind its pivot.
    EXPECT_NEAR(model->bounds().min().z, -2.5f, 1e-5f);
    // The body's front face sets this end and the fin's far end sets the other.
    EXPECT_NEAR(model->bounds().max().z, 1.f, 1e-5f);
}

TEST(ModelAsset, MalformedFilesNameTheJsonPath) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // Each entry breaks one rule, and its path points at the offending value with indices from 0.
    // For a duplicate name that is the second part, and for rings that do not advance it is the
    // later ring.
    const Case cases[] = {
        {R"({"parts": [{"name": "a", "shape": "blob", "size": [1, 1, 1]}]})", "$.parts[0].shape",
         "unknown shape"},
        {R"({"parts": [{"name": "a", "shape": "box", "size": [1, 1]}]})", "$.parts[0].size",
         "[x, y, z]"},
        {R"({"parts": [{"name": "a", "shape": "box", "size": [1, -1, 1]}]})", "$.parts[0].size[1]",
         "above 0"},
        {R"({"parts": [{"name": "a", "shape": "box", "size": [1, 1, 1]},
                       {"name": "b", "parent": "c", "shape": "box", "size": [1, 1, 1]}]})",
         "$.parts[1].parent", "no earlier part named \"c\""},
        {R"({"parts": [{"name": "a", "shape": "box", "size": [1, 1, 1]},
                       {"name": "a", "shape": "box", "size": [1, 1, 1]}]})",
         "$.parts[1].name", "a second part"},
        {R"({"parts": [{"name": "a", "shape": "loft", "rings": [[0, 1, 1], [0, 1, 1]]}]})",
         "$.parts[0].rings[1][0]", "increase"},
        {R"({"parts": [{"name": "a", "shape": "box", "size": [1, 1, 1], "colour": [1, 0, 0]}]})",
         "$.parts[0].colour", "unknown key"},
        {R"({"parts": [{"name": "a", "shape": "box", "size": [1, 1, 1], "slot": 2}]})",
         "$.parts[0].slot", "0 (body) or 1 (hair)"},
        {R"({"parts": []})", "$.parts", "at least one part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string error = LoadErrorOf(c.json);
        // The colon makes the match exact: without it "$.parts[0].size" would also accept an error
        // at "$.parts[0].size[1]". If nothing was thrown, the text is empty and this fails.
        EXPECT_TRUE(error.starts_with(std::string(c.path) + ":")) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ModelAsset, LoadErrorsNameTheFile) {
    std::string error;
    // Unlike FromJson, LoadAsset reports failure through its result and the error string, so no
    // try block is needed here.
    EXPECT_FALSE(Model::LoadAsset("no_such_model", error));
    EXPECT_NE(error.find("no_such_model"), std::string::npos) << error;
    EXPECT_TRUE(error.starts_with("render: ")) << error;
}
