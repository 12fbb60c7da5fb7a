/*
 * Draws particle systems as camera-facing quads, with one instanced draw call for each system that
 * has particles. DrawAll sets blend and depth state around a shared Drawer, which Get builds on
 * first use and rebuilds when the GL generation changes. For each system the Drawer copies the
 * floats from DrawData into one vertex buffer, picks the blend mode and draws; the vertex shader
 * expands each instance into six corners.
 */
#include "render/ParticleDraw.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "core/Core.h"
#include "render/Camera.h"
#include "render/GlContext.h"
#include "render/GlProgram.h"
#include "render/ParticleSystem.h"

namespace tf {
namespace {

// Must equal the number of floats ParticleSystem::DrawData writes per particle, in the same order;
// the stride is 8 * 4 = 32 bytes.
constexpr int kInstanceFloats = 8;  // position, size, colour

// GLSL 330 core within what GLSL 300 es shares with it: a port swaps the
// version line only.
constexpr const char* kVertex = R"(#version 330 core
precision highp float;
layout(location = 0) in vec4 aPosSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
const vec2 kCorners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                 vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
void main() {
    vec2 corner = kCorners[gl_VertexID];
    float halfSize = aPosSize.w * 0.5;
    vec3 world = aPosSize.xyz + (uRight * corner.x + uUp * corner.y) * halfSize;
    vCorner = corner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Opacity is full up to radius 0.35 and fades to nothing at 1; halfway, at 0.675, soft is 0.5.
// Additive mode multiplies colour by alpha here, because its blend function ignores source alpha.
constexpr const char* kFragment = R"(#version 330 core
precision highp float;
in vec2 vCorner;
in vec4 vColor;
uniform int uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    // A soft round puff, densest at its middle.
    float soft = 1.0 - smoothstep(0.35, 1.0, r);
    float a = vColor.a * soft;
    fragColor = uAdditive == 1 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

class Drawer {
public:
    // Returns null when the shader could not be built; the failure is remembered, so the error is
    // not logged again each frame.
    static Drawer* Get() {
        static std::unique_ptr<Drawer> drawer;
        static bool failed = false;
        if (drawer && drawer->generation_ != GlContext::Generation()) {
            drawer->program_.Abandon();  // made for a context that is gone
            // Zeroed so that the destructor run by reset does not delete these numbers in the new
            // context, where they could name other objects.
            drawer->vao_ = drawer->vbo_ = 0;
            drawer.reset();
            failed = false;
        }
        if (!drawer && !failed) {
            drawer = std::make_unique<Drawer>();
            if (std::string error = drawer->Init(); !error.empty()) {
                Log::Error(error);
                drawer.reset();
                failed = true;
            }
        }
        return drawer.get();
    }

    ~Drawer() {
        if (vao_ && GlContext::Available()) {
            glDeleteBuffers(1, &vbo_);
            glDeleteVertexArrays(1, &vao_);
        }
    }

    void Draw(const Camera& camera, const glm::mat4& viewProj, RenderStats& stats) {
        const Transform& eye = camera.transform();
        program_.Use();
        program_.Set("uViewProj", viewProj);
        // The camera's own right and up axes span each quad, which is what turns it to face the
        // view.
        program_.Set("uRight", eye.right());
        program_.Set("uUp", eye.up());
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        for (ParticleSystem* system : ParticleSystem::allSystems()) {
            if (system->particleCount() == 0) {
                continue;
            }
            const auto data = system->DrawData();
            // Every system reuses the same buffer. GL carries out commands in order, so an earlier
            // draw still sees its own data.
            Upload(data.data(), data.size());
            const bool additive = system->blend == ParticleBlend::Additive;
            program_.Set("uAdditive", additive ? 1 : 0);
            if (additive) {
                // Adds the already weighted colour to the scene, so overlapping particles brighten
                // whatever their order.
                glBlendFunc(GL_ONE, GL_ONE);
            } else {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            const int count = system->particleCount();
            // No corner data is uploaded: the shader picks each of the six corners by gl_VertexID.
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
            stats.drawCalls++;
            stats.triangles += 2 * count;
            stats.instances += count;
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindVertexArray(0);
        // Puts back ordinary alpha blending in case the last system was additive.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

private:
    std::string Init() {
        generation_ = GlContext::Generation();
        if (std::string error = program_.Build("particles", kVertex, kFragment); !error.empty()) {
            return error;
        }
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        for (int i = 0; i < 2; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(i));
            // Attribute 0 starts at byte 0 with position and size, attribute 1 at byte 16 with
            // colour.
            glVertexAttribPointer(static_cast<GLuint>(i), 4, GL_FLOAT, GL_FALSE,
                                  kInstanceFloats * sizeof(float),
                                  reinterpret_cast<void*>(i * 4 * sizeof(float)));
            // Advances once per instance rather than per vertex, so all six corners share one
            // particle's values.
            glVertexAttribDivisor(static_cast<GLuint>(i), 1);
        }
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return {};
    }

    // Expects vbo_ to be bound. The buffer only grows, at least doubling: 10 particles need 320
    // bytes, and an eleventh needs 352 but allocates 640, so a slowly growing system does not
    // reallocate each frame.
    void Upload(const float* data, size_t floats) {
        const size_t bytes = floats * sizeof(float);
        if (bytes > capacity_) {
            capacity_ = std::max(bytes, capacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    uint64_t generation_ = 0;
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace

void ParticleDraw::DrawAll(const Camera& camera, const glm::mat4& viewProj, RenderStats& stats) {
    // With no enabled system the shader is not even built.
    if (ParticleSystem::allSystems().empty()) {
        return;
    }
    Drawer* drawer = Drawer::Get();
    if (!drawer) {
        return;
    }
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer scene surfaces but do not write depth, so one soft quad
    // cannot cut a hole in another. Writing is turned on again below, since later drawing and
    // depth clears depend on it.
    glDepthMask(GL_FALSE);
    drawer->Draw(camera, viewProj, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace tf
