#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "render/GlProgram.h"
#include "render/RenderStats.h"

namespace tf {

class Camera;
class Model;
class TerrainData;
struct MeshData;

// The GL side of drawing one camera's view of the world: shaders, geometry
// uploaded once per model and terrain, and the per-frame instance batches.
// Lives as long as the GL context; used from the main thread only.
class SceneDraw {
public:
    // The drawer of the current context, made on first use; null when the
    // shaders do not build (the reason is logged once).
    static SceneDraw* Get();

    ~SceneDraw();
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;

    // Draws into the framebuffer bound now, which is width x height pixels.
    void DrawView(Camera& camera, int width, int height, RenderStats& stats);
    // Collider outlines of the physics world over what is drawn.
    void DrawPhysicsDebug(Camera& camera, RenderStats& stats);

private:
    SceneDraw() = default;
    std::string Init();

    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct ModelGpu {
        Ref<Model> model;
        std::vector<GpuMesh> meshes;  // by part meshId
    };
    struct TerrainGpu {
        Ref<TerrainData> data;
        uint64_t version = 0;
        GpuMesh mesh;
        float minHeight = 0, maxHeight = 0;
    };
    struct Batch {
        const GpuMesh* mesh = nullptr;
        unsigned texture = 0;
        std::vector<float> instances;  // per instance: mat4 + tint
    };
    // (model geometry, mesh id, texture, translucent)
    using BatchKey = std::tuple<const void*, int, unsigned, bool>;

    GpuMesh Upload(const MeshData& mesh);
    void Free(GpuMesh& mesh);
    ModelGpu* GeometryFor(const Model& model);
    unsigned TextureFor(const std::string& name);
    void DrawSky(Camera& camera, const glm::mat4& viewProj, RenderStats& stats);
    void CollectModels(Camera& camera, const glm::mat4& viewProj, RenderStats& stats);
    void DrawBatches(bool translucent, RenderStats& stats);
    void DrawTerrains(RenderStats& stats);
    void DrawWater(RenderStats& stats);
    void SetFrameUniforms(GlProgram& program, Camera& camera, const glm::mat4& viewProj);
    void UploadInstances(const float* data, size_t floats);

    uint64_t generation_ = 0;  // of the context the GL objects belong to
    bool orphaned_ = false;    // that context is no longer current
    GlProgram lit_, sky_, water_, lines_;
    unsigned emptyVao_ = 0;
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned waterVao_ = 0, waterVbo_ = 0, waterIbo_ = 0;
    int waterIndexCount_ = 0;
    unsigned lineVao_ = 0, lineVbo_ = 0;
    std::unordered_map<const Model*, ModelGpu> models_;
    std::unordered_map<const TerrainData*, TerrainGpu> terrains_;
    std::map<BatchKey, Batch> batches_;
    std::vector<glm::mat4> poseScratch_;
    std::vector<float> lineScratch_;
};

}  // namespace tf
