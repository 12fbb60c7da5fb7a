#pragma once

#include <glm/glm.hpp>

#include "render/RenderStats.h"

namespace tf {

class Camera;

// Draws every enabled ParticleSystem over the scene: one instanced draw of
// camera-facing quads per system, alpha-blended or additive, depth-tested
// against the scene without writing depth. Needs the GL context current;
// its GL objects follow the context like the scene drawer's.
class ParticleDraw {
public:
    static void DrawAll(const Camera& camera, const glm::mat4& viewProj, RenderStats& stats);
};

}  // namespace tf
