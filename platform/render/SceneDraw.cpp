/*
 * Draws a camera's view with OpenGL: it clears, paints the sky, draws terrain and solid models,
 * then blends see-through models, water and particles over them. Get makes the drawer for the
 * current context and Init builds its programs and fixed buffers before anything is drawn.
 * CollectModels sorts the visible model parts into batches_, and DrawBatches runs over that map
 * twice, once for solid parts and once for translucent ones. Model and terrain geometry is
 * uploaded on first use and kept in models_ and terrains_. Terrains and batches share one instance
 * buffer, so an upload must be followed by its draw before the next upload.
 */
#include "render/SceneDraw.h"

#include <algorithm>

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstddef>
#include <limits>
#include <memory>

#include "core/Core.h"
#include "physics/PhysicsDebug.h"
#include "physics/PhysicsWorld.h"
#include "physics/Terrain.h"
#include "render/Camera.h"
#include "render/GlContext.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/ModelRenderer.h"
#include "render/ParticleDraw.h"
#include "render/RenderSettings.h"
#include "render/RenderShaders.h"
#include "render/Texture2D.h"
#include "render/WaterSurface.h"
#include "render/model/Model.h"

#if __has_include("render/model/ProceduralTexture.h")
#include "render/model/ProceduralTexture.h"
#define TF_HAVE_PROCEDURAL_TEXTURE 1
#endif
#if __has_include("render/model/TerrainMesh.h")
#include "render/model/TerrainMesh.h"
#define TF_HAVE_TERRAIN_MESH 1
#endif

namespace tf {
namespace {

// PushInstance writes this many floats and Upload describes them as five vec4 attributes (16 + 4 =
// 20), so the three must change together.
constexpr int kInstanceFloats = 20;  // model matrix + tint
// 96 quads need 97 x 97 = 9409 vertices and 96 * 96 * 6 = 55296 indices, which is why the indices
// are 32 bits wide throughout.
constexpr int kWaterGrid = 96;       // quads along each side of the water plane
constexpr int kTerrainResolution = 129;
// Posed parts reach a little past the model's rest bounds.
constexpr float kPoseSlack = 1.25f;

// The default sky when the scene names none.
constexpr Color kSkyTop{0.16f, 0.36f, 0.66f, 1};
constexpr Color kSkyHorizon{0.62f, 0.78f, 0.90f, 1};
constexpr Color kSkyBottom{0.10f, 0.22f, 0.34f, 1};

// The six clip planes of a view-projection matrix in world space, with their normals pointing
// inward, so a negative distance means outside.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    explicit Frustum(const glm::mat4& m) {
        // glm stores columns; after the transpose t[i] is row i of the matrix, which the plane
        // sums below need.
        glm::mat4 t = glm::transpose(m);
        // A point is inside when -w <= x <= w, and likewise for y and z. Row 3 plus row 0 gives x
        // + w >= 0, and row 3 minus row 0 gives w - x >= 0.
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (auto& p : planes) {
            // Dividing by the normal's length turns plane results into world distances, which can
            // then be compared with a radius.
            p /= glm::length(glm::vec3(p));
        }
    }
    // Rejects a sphere that lies wholly behind one plane: at distance -3 a radius of 2 is culled
    // and a radius of 4 is kept. A sphere near a corner may pass though it is outside, which costs
    // a draw but loses nothing visible.
    bool SphereVisible(Vector3 c, float r) const {
        for (const auto& p : planes) {
            if (glm::dot(glm::vec3(p), c) + p.w < -r) {
                return false;
            }
        }
        return true;
    }
};

// Appends one instance in the layout the vertex attributes read: the matrix column by column, as
// glm keeps it in memory, then the tint.
void PushInstance(std::vector<float>& out, const glm::mat4& m, Color tint) {
    const float* f = &m[0][0];
    out.insert(out.end(), f, f + 16);
    out.insert(out.end(), {tint.r, tint.g, tint.b, tint.a});
}

// Alpha is multiplied too, so a half-transparent renderer colour makes an opaque part translucent
// in CollectModels.
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Turns debug lines into pairs of vertices of seven floats, position then colour, matching the
// layout set on lineVao_. It holds a reference to the caller's vector, which must outlive it.
class LineCollector : public PhysicsDebugSink {
public:
    explicit LineCollector(std::vector<float>& out) : out_(out) {}
    void DrawLine(Vector3 from, Vector3 to, Color c) override {
        out_.insert(out_.end(), {from.x, from.y, from.z, c.r, c.g, c.b, c.a});
        out_.insert(out_.end(), {to.x, to.y, to.z, c.r, c.g, c.b, c.a});
    }

private:
    std::vector<float>& out_;
};

// The fog of RenderSettings, as every shader that fogs reads it: the air's,
// and the water's below its level (the shaders pick by where the camera and
// each surface are).
void SetFog(GlProgram& program) {
    // The values are read from the global settings at each call, so changes to them show in the
    // next view. Both callers make the program current first.
    program.Set("uFog", RenderSettings::fog ? 1 : 0);
    program.Set("uFogMode", static_cast<int>(RenderSettings::fogMode));
    program.Set("uFogColor", RenderSettings::fogColor);
    program.Set("uFogDensity", RenderSettings::fogDensity);
    program.Set("uFogStart", RenderSettings::fogStartDistance);
    program.Set("uFogEnd", RenderSettings::fogEndDistance);
    program.Set("uWater", RenderSettings::waterFog ? 1 : 0);
    program.Set("uWaterLevel", RenderSettings::waterLevel);
    program.Set("uWaterFogColor", RenderSettings::waterFogColor);
    program.Set("uWaterFogStart", RenderSettings::waterFogStart);
    program.Set("uWaterFogEnd", RenderSettings::waterFogEnd);
}

// The water's colour at a height, as the shaders' WaterColour: it darkens
// toward the deep.
Color WaterColourAt(float y) {
    const Color& c = RenderSettings::waterFogColor;
    // The darkening is spread over 50 units of depth. With the level at 0, y = -25 gives deep 0.5
    // and k 0.725; from -50 down k stays at 0.45, and above the surface it stays at 1.
    const float deep = std::clamp((RenderSettings::waterLevel - y) / 50.f, 0.f, 1.f);
    const float k = 1 - 0.55f * deep;
    return {c.r * k, c.g * k, c.b * k, 1};
}

// How far a camera at this height sees before linear fog has covered
// everything; unbounded for the other fogs and for none.
float SeenDistance(float cameraHeight) {
    // Water is asked about first, so below the surface its fog end wins over whatever the air's
    // fog would allow.
    if (RenderSettings::UnderWater(cameraHeight)) {
        return RenderSettings::waterFogEnd;
    }
    if (RenderSettings::fog && RenderSettings::fogMode == FogMode::Linear) {
        return RenderSettings::fogEndDistance;
    }
    // Infinity makes the distance test in CollectModels false for any model, so nothing is dropped
    // for fog.
    return std::numeric_limits<float>::infinity();
}

}  // namespace

SceneDraw* SceneDraw::Get() {
    static std::unique_ptr<SceneDraw> drawer;
    // Remembers a failed build, so that later calls return null at once instead of compiling and
    // logging again each frame.
    static bool failed = false;
    // Generations tell contexts apart; GL names are plain numbers that could match unrelated
    // objects in a new context.
    if (drawer && drawer->generation_ != GlContext::Generation()) {
        // Made for another context: its GL names mean nothing here.
        drawer->orphaned_ = true;
        // The destructor reads orphaned_, so the flag has to be set before this reset.
        drawer.reset();
        failed = false;
    }
    if (!drawer && !failed) {
        drawer.reset(new SceneDraw());
        drawer->generation_ = GlContext::Generation();
        std::string error = drawer->Init();
        if (!error.empty()) {
            Log::Error(error);
            drawer.reset();
            failed = true;
        }
    }
    return drawer.get();
}

SceneDraw::~SceneDraw() {
    // With the context gone or replaced, deleting by name could hit another context's objects, so
    // the names are just dropped.
    if (orphaned_ || !GlContext::Available()) {
        for (GlProgram* p : {&lit_, &sky_, &water_, &lines_}) {
            p->Abandon();
        }
        return;
    }
    for (auto& [model, gpu] : models_) {
        for (auto& m : gpu.meshes) {
            Free(m);
        }
    }
    for (auto& [data, gpu] : terrains_) {
        Free(gpu.mesh);
    }
    // GL ignores the name 0 in deletes, so this also works when Init stopped before making some of
    // these.
    GLuint buffers[] = {instanceVbo_, waterVbo_, waterIbo_, lineVbo_};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {emptyVao_, waterVao_, lineVao_};
    glDeleteVertexArrays(3, vaos);
}

// Returns an empty string on success and the reason otherwise; Get then discards the half-made
// drawer.
std::string SceneDraw::Init() {
    const std::pair<std::string_view, GlProgram*> built[] = {
        {"lit", &lit_}, {"sky", &sky_}, {"water", &water_}, {"lines", &lines_}};
    for (const RenderShaders::Program& p : RenderShaders::Programs()) {
        // Programs are matched to members by name, so a shader added to the table also needs an
        // entry in built, or the drawer fails to start.
        auto it = std::find_if(std::begin(built), std::end(built),
                               [&](const auto& b) { return b.first == p.name; });
        if (it == std::end(built)) {
            return std::string("render: no program slot for shader \"") + p.name + "\"";
        }
        if (std::string error = it->second->Build(p.name, p.vertex, p.fragment); !error.empty()) {
            return error;
        }
    }
    // A core profile refuses to draw without a bound vertex array, even for the sky, which reads
    // no attributes.
    glGenVertexArrays(1, &emptyVao_);
    // Must exist before the first Upload, which records this buffer's name in the mesh's vertex
    // array.
    glGenBuffers(1, &instanceVbo_);

    // The water plane: a grid of -0.5 .. 0.5 scaled in the shader.
    std::vector<float> grid;
    std::vector<uint32_t> indices;
    for (int z = 0; z <= kWaterGrid; ++z) {
        for (int x = 0; x <= kWaterGrid; ++x) {
            grid.push_back(static_cast<float>(x) / kWaterGrid - 0.5f);
            grid.push_back(static_cast<float>(z) / kWaterGrid - 0.5f);
        }
    }
    for (int z = 0; z < kWaterGrid; ++z) {
        for (int x = 0; x < kWaterGrid; ++x) {
            // i is the quad's corner at (x, z) and j the one a row further on, 97 vertices later.
            // The first quad has i = 0 and j = 97, giving triangles 0, 97, 1 and 1, 97, 98.
            uint32_t i = static_cast<uint32_t>(z * (kWaterGrid + 1) + x);
            uint32_t j = i + kWaterGrid + 1;
            indices.insert(indices.end(), {i, j, i + 1, i + 1, j, j + 1});
        }
    }
    waterIndexCount_ = static_cast<int>(indices.size());
    glGenVertexArrays(1, &waterVao_);
    glGenBuffers(1, &waterVbo_);
    glGenBuffers(1, &waterIbo_);
    glBindVertexArray(waterVao_);
    glBindBuffer(GL_ARRAY_BUFFER, waterVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The index buffer binding is stored in the bound vertex array, so this has to happen while
    // waterVao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    // Just the layout is set here: a stride of 28 bytes with the colour at byte 12.
    // DrawPhysicsDebug supplies the data, and its vertex size must stay in step.
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // Unbound first so that later index buffer binds cannot alter lineVao_.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return {};
}

// Copies a mesh into new GL buffers and records its whole vertex layout in one vertex array, so a
// draw has to bind nothing else. The caller owns the names and gives them back through Free.
SceneDraw::GpuMesh SceneDraw::Upload(const MeshData& mesh) {
    GpuMesh g;
    g.indexCount = static_cast<int>(mesh.indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Per-instance model matrix and tint from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A mat4 attribute takes four vec4 slots, so locations 3 to 6 hold the matrix columns and 7
    // the tint, at bytes 0, 16, 32, 48 and 64 of an 80-byte stride. The divisor of 1 advances them
    // per instance rather than per vertex.
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<void*>(i * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return g;
}

// Clears the struct after deleting, so a second call, or one on a mesh that was never uploaded,
// does nothing.
void SceneDraw::Free(GpuMesh& mesh) {
    if (mesh.vao) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    mesh = {};
}

// Returns the model's uploaded geometry, uploading it on first sight. The pointer stays good while
// the entry exists, because an unordered_map does not move its elements when it grows; batch keys
// and mesh pointers rely on that.
SceneDraw::ModelGpu* SceneDraw::GeometryFor(const Model& model) {
    auto it = models_.find(&model);
    if (it != models_.end() && it->second.model.Get() != &model) {
        // A model that was replaced at the same address: upload again.
        for (auto& m : it->second.meshes) {
            Free(m);
        }
        models_.erase(it);
        it = models_.end();
    }
    if (it == models_.end()) {
        ModelGpu gpu;
        gpu.model = Ref<Model>(const_cast<Model*>(&model));
        // The slots must reach the highest meshId in use, whatever meshCount says: with a count of
        // 2 and a part using id 4, five slots are made.
        int count = std::max(model.meshCount(), 0);
        for (const ModelPart& part : model.parts) {
            count = std::max(count, part.meshId + 1);
        }
        gpu.meshes.resize(static_cast<size_t>(count));
        for (const ModelPart& part : model.parts) {
            GpuMesh& slot = gpu.meshes[static_cast<size_t>(part.meshId)];
            // Parts may share a meshId; the first with a non-empty mesh fills the slot and the
            // rest reuse it. A slot left without a vao is skipped when drawing.
            if (!slot.vao && !part.mesh.empty()) {
                slot = Upload(part.mesh);
            }
        }
        it = models_.emplace(&model, std::move(gpu)).first;
    }
    return &it->second;
}

// Gives the GL texture for a name, with 0 meaning untextured. A registered texture wins over a
// procedural one of the same name.
unsigned SceneDraw::TextureFor(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    // Looked up each time (both registries keep their own maps): textures
    // that are replaced or cleared never leave a stale GL name behind.
    if (auto registered = Texture2D::Find(name)) {
        // This may upload, which changes the texture binding, so names are resolved while
        // collecting and not between a bind and its draw.
        return registered->GlTextureForDrawing();
    }
#ifdef TF_HAVE_PROCEDURAL_TEXTURE
    return ProceduralTexture::Get(name).GlTextureForDrawing();
#else
    return 0;
#endif
}

// Makes the program current and fills what stays the same for the whole view. It leaves the
// program in use, and DrawWater counts on that.
void SceneDraw::SetFrameUniforms(GlProgram& program, Camera& camera, const glm::mat4& viewProj) {
    program.Use();
    program.Set("uViewProj", viewProj);
    program.Set("uCameraPos", camera.transform().position());
    // A slanting downward white light stands in when the scene has no directional light.
    Vector3 dir = Vec3::Normalized(Vector3(0.3f, -1.f, 0.25f));
    Vector3 lightColor{1, 1, 1};
    if (Light* light = Light::FirstDirectional()) {
        dir = light->transform().forward();
        lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
    }
    program.Set("uLightDir", dir);
    program.Set("uLightColor", lightColor);
    const Color& a = RenderSettings::ambientLight;
    program.Set("uAmbient", Vector3(a.r, a.g, a.b));
    program.Set("uTime", Time::time);
    SetFog(program);
}

void SceneDraw::DrawView(Camera& camera, int width, int height, RenderStats& stats) {
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, colour mask and scissor, so these are reset before clearing;
    // otherwise state left by other drawing could limit the clear.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);  // thin parts (fins, leaves, sails) show both sides
    glDisable(GL_BLEND);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Skybox:
        case CameraClearFlags::Depth:
            // The colour is not cleared: with Skybox the sky is painted over it, and with Depth
            // the picture already there is meant to stay.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // Column vectors are used, so the view matrix on the right applies first.
    glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        DrawSky(camera, viewProj, stats);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    SetFrameUniforms(lit_, camera, viewProj);
    lit_.Set("uTexture", 0);
    lit_.Set("uTerrain", 0);
    // Terrain is drawn before any batch chooses a texture, so it needs this set to 0 here.
    lit_.Set("uUseTexture", 0);
    glActiveTexture(GL_TEXTURE0);

    DrawTerrains(stats);
    CollectModels(camera, viewProj, stats);
    DrawBatches(false, stats);

    // See-through things last, over what is solid, without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes stop but the depth test stays on, so solid things in front still hide what is
    // blended.
    glDepthMask(GL_FALSE);
    // The uniforms set on lit_ above still hold, since they belong to the program.
    DrawBatches(true, stats);
    SetFrameUniforms(water_, camera, viewProj);
    DrawWater(stats);
    ParticleDraw::DrawAll(camera, viewProj, stats);
    // Restored because a later depth clear would have no effect with the mask off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// Paints the background before anything else, with colours taken from the water, the sky material
// or the defaults, in that order of preference.
void SceneDraw::DrawSky(Camera& camera, const glm::mat4& viewProj, RenderStats& stats) {
    Color top = kSkyTop, horizon = kSkyHorizon, bottom = kSkyBottom;
    const float height = camera.transform().position().y;
    const bool underWater = RenderSettings::UnderWater(height);
    if (underWater) {
        // The water all round: bright toward the surface, dark below.
        top = WaterColourAt(RenderSettings::waterLevel);
        horizon = WaterColourAt(height);
        bottom = WaterColourAt(RenderSettings::waterLevel - 50);
    } else if (const Material* m = RenderSettings::skybox.Get()) {
        if (m->isSky) {
            top = m->skyTop;
            horizon = m->skyHorizon;
            bottom = m->skyBottom;
        } else {
            // A material that is not a sky gives one flat colour in all directions.
            top = horizon = bottom = m->color;
        }
    }
    // The sky ignores depth and writes none, so whatever is drawn afterwards covers it however far
    // away it is.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky_.Use();
    sky_.Set("uInvViewProj", glm::inverse(viewProj));
    sky_.Set("uTop", top);
    sky_.Set("uHorizon", horizon);
    sky_.Set("uBottom", bottom);
    sky_.Set("uFar", camera.farClipPlane);
    SetFog(sky_);
    if (underWater) {
        // Has to come after SetFog, which sets the same uniform from the settings.
        sky_.Set("uFog", 0);  // the gradient is the water's own colour
    }
    glBindVertexArray(emptyVao_);
    // One triangle without vertex data; the vertex shader has to work out its three corners
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    stats.drawCalls++;
    stats.triangles++;
}

// Refills batches_ with the visible model parts, one instance per part, so that equal parts of
// many renderers become a single instanced draw.
void SceneDraw::CollectModels(Camera& camera, const glm::mat4& viewProj, RenderStats& stats) {
    for (auto& [key, batch] : batches_) {
        // Entries are kept and just emptied, so their memory is reused from frame to frame. Those
        // that get no instance this time are skipped in DrawBatches.
        batch.instances.clear();
    }
    Frustum frustum(viewProj);
    // Models wholly inside the fog would draw as fog colour: they are left out.
    const Vector3 eye = camera.transform().position();
    const float seen = SeenDistance(eye.y);
    for (ModelRenderer* r : ModelRenderer::allRenderers()) {
        const Model* model = r->model.Get();
        if (!model || model->parts.empty()) {
            continue;
        }
        const Transform& t = r->transform();
        glm::mat4 world = t.localToWorldMatrix();
        const Bounds& b = model->bounds();
        Vector3 center = Vector3(world * glm::vec4(b.center, 1));
        Vector3 s = t.lossyScale();
        // The largest axis counts, without its sign, so the sphere still covers uneven or mirrored
        // scaling: (1, -3, 2) gives 3.
        float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        // Extents of (1, 2, 2) have length 3; at scale 2 the radius is 3 * 2 * 1.25 + 0.01 = 7.51.
        // The small addition keeps it above zero for flat or tiny models.
        const float radius = glm::length(b.extents) * scale * kPoseSlack + 0.01f;
        // The near side of the sphere is compared with the fog's end. With an end of 300 and
        // radius 7.51, a centre 310 away is dropped (302.49) and one 305 away is kept (297.49).
        if (!frustum.SphereVisible(center, radius) || glm::length(center - eye) - radius > seen) {
            continue;
        }
        ModelGpu* gpu = GeometryFor(*model);
        // poseScratch_ is shared by all renderers, so its matrices must be used up before the next
        // one is posed.
        model->PoseMatrices(r->CurrentPose(), poseScratch_);
        stats.instances++;
        for (size_t i = 0; i < model->parts.size() && i < poseScratch_.size(); ++i) {
            const ModelPart& part = model->parts[i];
            const GpuMesh& mesh = gpu->meshes[static_cast<size_t>(part.meshId)];
            if (!mesh.vao) {
                continue;
            }
            // Slot 1 takes the hair override and any other slot the body one; an empty override
            // falls back to the part's own texture.
            const std::string& over = part.materialSlot == 1 ? r->hairTexture : r->bodyTexture;
            unsigned texture = TextureFor(over.empty() ? part.texture : over);
            Color tint = Multiply(r->color, part.color);
            // The tint is not in the key because it travels with the instance; just its being
            // translucent matters, as that picks the pass. An alpha of 0.999 or more counts as
            // solid, which absorbs rounding.
            Batch& batch = batches_[BatchKey{gpu, part.meshId, texture, tint.a < 0.999f}];
            // Set again on each use, so an entry left from geometry since freed never draws
            // through its old pointer.
            batch.mesh = &mesh;
            batch.texture = texture;
            // The pose places the part within the model, then world places the model in the scene.
            PushInstance(batch.instances, world * poseScratch_[i], tint);
        }
    }
}

// Overwrites the shared buffer from its start, so the previous contents must have been drawn
// already.
void SceneDraw::UploadInstances(const float* data, size_t floats) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = floats * sizeof(float);
    if (bytes > instanceCapacity_) {
        // Doubling keeps reallocations rare: ten instances take 800 bytes, and an eleventh needs
        // 880 but reserves 1600. The buffer's name does not change, so the vertex arrays that
        // refer to it stay valid.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneDraw::DrawBatches(bool translucent, RenderStats& stats) {
    lit_.Use();
    for (auto& [key, batch] : batches_) {
        // Element 3 of the key is the translucent flag, so each pass skips the other's batches.
        if (std::get<3>(key) != translucent || batch.instances.empty()) {
            continue;
        }
        int count = static_cast<int>(batch.instances.size() / kInstanceFloats);
        UploadInstances(batch.instances.data(), batch.instances.size());
        lit_.Set("uUseTexture", batch.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glBindVertexArray(batch.mesh->vao);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                count);
        stats.drawCalls++;
        // For example, 36 indices drawn for 5 instances count as 12 * 5 = 60 triangles.
        stats.triangles += batch.mesh->indexCount / 3 * count;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Draws the enabled terrains through lit_, which must be current with its frame uniforms set. Each
// is a single instance without frustum or fog culling.
void SceneDraw::DrawTerrains(RenderStats& stats) {
#ifdef TF_HAVE_TERRAIN_MESH
    for (const Ref<Terrain>& ref : Terrain::activeTerrains()) {
        Terrain* terrain = ref.Get();
        if (!terrain || !terrain->isActiveAndEnabled() || !terrain->terrainData) {
            continue;
        }
        const TerrainData& data = *terrain->terrainData;
        TerrainGpu& gpu = terrains_[&data];
        // Rebuilds for a new entry, for data replaced at the same address, and after an edit that
        // changed the version. An empty mesh still gets a vao, so it is not rebuilt each frame but
        // stopped by the index count below.
        if (gpu.data.Get() != &data || gpu.version != data.version() || !gpu.mesh.vao) {
            Free(gpu.mesh);
            gpu.data = Ref<TerrainData>(const_cast<TerrainData*>(&data));
            gpu.version = data.version();
            gpu.mesh = Upload(TerrainMesh::Build(data, kTerrainResolution));
            gpu.minHeight = data.minHeight();
            gpu.maxHeight = data.maxHeight();
        }
        if (!gpu.mesh.indexCount) {
            continue;
        }
        Vector3 origin = terrain->GetPosition();
        std::vector<float> instance;
        PushInstance(instance, glm::translate(glm::mat4(1), origin), Color::white());
        UploadInstances(instance.data(), instance.size());
        lit_.Set("uTerrain", 1);
        // Heights are stored relative to the terrain and made absolute here: an origin at y = 5
        // with heights 0 to 40 gives 5 to 45.
        lit_.Set("uHeightRange", Vector2(origin.y + gpu.minHeight, origin.y + gpu.maxHeight));
        glBindVertexArray(gpu.mesh.vao);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.mesh.indexCount, GL_UNSIGNED_INT, nullptr, 1);
        stats.drawCalls++;
        stats.triangles += gpu.mesh.indexCount / 3;
    }
    // Switched back so the models that follow through the same program are not treated as terrain.
    lit_.Set("uTerrain", 0);
#else
    (void)stats;
#endif
}

// Draws the one shared grid once per surface, stretched by uniforms. water_ must already be
// current with its frame uniforms set.
void SceneDraw::DrawWater(RenderStats& stats) {
    for (WaterSurface* w : WaterSurface::allSurfaces()) {
        water_.Set("uOrigin", w->transform().position());
        water_.Set("uSize", w->size);
        water_.Set("uWaveHeight", w->waveHeight);
        // Replaces the plain time from SetFrameUniforms, so surfaces can move at their own speeds:
        // at time 10, a speed of 0.5 gives 5.
        water_.Set("uTime", Time::time * w->waveSpeed);
        water_.Set("uColor", w->color);
        glBindVertexArray(waterVao_);
        glDrawElements(GL_TRIANGLES, waterIndexCount_, GL_UNSIGNED_INT, nullptr);
        stats.drawCalls++;
        stats.triangles += waterIndexCount_ / 3;
    }
}

// Sets no viewport and clears nothing, so it belongs after DrawView on the same framebuffer.
// Without an engine, a physics world or any lines it leaves the GL state untouched.
void SceneDraw::DrawPhysicsDebug(Camera& camera, RenderStats& stats) {
    Engine* engine = Engine::TryCurrent();
    PhysicsWorld* world = engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
    if (!world) {
        return;
    }
    lineScratch_.clear();
    LineCollector sink(lineScratch_);
    world->DebugDraw(sink);
    if (lineScratch_.empty()) {
        return;
    }
    glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    lines_.Use();
    lines_.Set("uViewProj", viewProj);
    // Without the depth test, outlines show even inside or behind solid models.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineScratch_.size() * sizeof(float)),
                 lineScratch_.data(), GL_STREAM_DRAW);
    // Seven floats make a vertex, so a single line of 14 floats draws 2 vertices.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineScratch_.size() / 7));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    stats.drawCalls++;
}

}  // namespace tf
