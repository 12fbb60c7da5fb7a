/*
 * Assembles the GLSL source of four programs as strings: lit surfaces, sky, water and lines. Each
 * function joins the version header, the shared blocks its stage needs and its own body, with the
 * shared blocks first because GLSL needs a function declared before its use. The lit and water
 * fragments take both fog and light, the sky fragment only fog, and the line stages neither.
 * Nothing is compiled here, so a misspelt uniform or a mismatch between stages shows up only when
 * the driver builds the program.
 */
#include "render/RenderShaders.h"

namespace tf::RenderShaders {
namespace {

// GLSL accepts nothing but comments and white space before the version directive, so this string
// starts each source and the shared blocks must not carry a version line of their own.
constexpr const char* kHeader = "#version 330 core\nprecision highp float;\n";

// Fog, shared by every surface: what is left of a surface's colour at
// distance d. Linear (mode 1) fades from the start to the end distance;
// exponential (2) is exp(-density * d); exponential-squared (3) is
// exp(-(density * d)^2).
constexpr const char* kFog = R"(
uniform int uFog;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
vec3 ApplyFog(vec3 c, float dist) {
    if (uFog == 0) return c;
    float left;
    if (uFogMode == 1) {
        left = clamp((uFogEnd - dist) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
    } else if (uFogMode == 2) {
        left = exp(-uFogDensity * dist);
    } else {
        float k = uFogDensity * dist;
        left = exp(-k * k);
    }
    return mix(uFogColor.rgb, c, left);
}
// Water (uWater 1): below uWaterLevel the water's own linear fog, whose
// colour darkens toward the deep.
uniform int uWater;
uniform float uWaterLevel;
uniform vec4 uWaterFogColor;
uniform float uWaterFogStart;
uniform float uWaterFogEnd;
float LinearLeft(float d, float start, float end) {
    return clamp((end - d) / max(end - start, 0.0001), 0.0, 1.0);
}
vec3 WaterColour(float y) {
    float deep = clamp((uWaterLevel - y) / 50.0, 0.0, 1.0);
    return uWaterFogColor.rgb * mix(1.0, 0.45, deep);
}
// The fog over a surface at `world` seen from `eye`. From under the water:
// the water's. From the air: what lies under the surface is dimmed by the
// water the sight crosses below it, then all by the air's own fog.
vec3 FogAt(vec3 c, vec3 world, vec3 eye) {
    float dist = length(world - eye);
    if (uWater == 1 && eye.y < uWaterLevel) {
        return mix(WaterColour(world.y), c, LinearLeft(dist, uWaterFogStart, uWaterFogEnd));
    }
    if (uWater == 1 && world.y < uWaterLevel) {
        float wet = dist * (uWaterLevel - world.y) / max(eye.y - world.y, 0.0001);
        c = mix(WaterColour(world.y), c, LinearLeft(wet, uWaterFogStart, uWaterFogEnd));
    }
    return ApplyFog(c, dist);
}
)";

// One directional light with ambient, Lambert plus a little Blinn specular.
constexpr const char* kLight = R"(
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec3 Shade(vec3 base, vec3 n, vec3 world, float shininess, float specAmount) {
    vec3 l = -normalize(uLightDir);
    float diff = max(dot(n, l), 0.0);
    vec3 v = normalize(uCameraPos - world);
    vec3 h = normalize(l + v);
    float highlight = diff > 0.0 ? pow(max(dot(n, h), 0.0), shininess) * specAmount : 0.0;
    return base * (uAmbient + uLightColor * diff) + uLightColor * highlight;
}
)";

}  // namespace

// The model matrix arrives as four column attributes beside the tint, so both can differ between
// instances of one draw. Normals go through the inverse transpose to stay perpendicular under
// uneven scale: with a scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0). The result is
// not unit length, so the fragment stage normalises it. A scale of zero on an axis leaves the
// matrix without an inverse.
std::string LitVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vTint = aTint;
    gl_Position = uViewProj * world;
}
)";
}

// The order matters: tint and texture, terrain colour, light, rim, underwater tint and caustics,
// then fog last so that it covers all of them. The normal is flipped toward the eye before its y
// is read for steepness and caustics. On flat terrain with a height range of 0 to 100, a point at
// 65 gives h = 0.65, halfway through the 0.45 to 0.85 blend, so it is half sand and half stone.
// Fog changes the colour only; alpha stays that of the base.
std::string LitFragment() {
    return std::string(kHeader) + kFog + kLight + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uTerrain;
uniform vec2 uHeightRange;
uniform float uTime;
layout(location = 0) out vec4 fragColor;
// Sunlight focused by the waves on what lies under them: a drifting net of
// bright ridges (0..1).
float Caustics(vec2 p, float t) {
    vec2 q = p * 0.32;
    float a = sin(q.x + 1.5 * sin(q.y * 1.3 + t * 0.7) + t * 0.5);
    float b = sin(q.y * 1.1 + 1.5 * sin(q.x * 0.9 - t * 0.6) - t * 0.4);
    return pow(1.0 - abs(a + b) * 0.5, 6.0);
}
void main() {
    vec3 n = normalize(vNormal);
    // Thin parts (fins, leaves, sails) are lit on the side that is seen.
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec4 base = vTint;
    if (uUseTexture == 1) base *= texture(uTexture, vUv);
    if (uTerrain == 1) {
        // Sand in the low flat places, rock up high and on steep slopes.
        float span = max(uHeightRange.y - uHeightRange.x, 0.001);
        float h = clamp((vWorld.y - uHeightRange.x) / span, 0.0, 1.0);
        float steep = 1.0 - clamp(n.y, 0.0, 1.0);
        float rock = clamp(smoothstep(0.45, 0.85, h) + smoothstep(0.2, 0.5, steep), 0.0, 1.0);
        vec3 sand = vec3(0.80, 0.72, 0.52);
        vec3 stone = vec3(0.45, 0.42, 0.40);
        base.rgb *= mix(sand, stone, rock);
    }
    vec3 c = Shade(base.rgb, n, vWorld, 32.0, 0.15);
    if (uTerrain == 0) {
        // A soft rim on the edges turned away from the eye keeps creatures
        // and props outlined against the water or the sky behind them.
        float rim = 1.0 - clamp(dot(n, normalize(uCameraPos - vWorld)), 0.0, 1.0);
        c += (base.rgb * 0.6 + 0.25) * uLightColor * (0.35 * pow(rim, 3.0));
    }
    if (uWater == 1 && vWorld.y < uWaterLevel) {
        // The water takes some of the red out of the light as it deepens;
        // caustics are strongest on faces turned up to the surface.
        float depth = uWaterLevel - vWorld.y;
        c *= mix(vec3(1.0), vec3(0.8, 0.94, 1.0), clamp(depth / 25.0, 0.0, 1.0));
        float lit = clamp(n.y, 0.0, 1.0) * exp(-depth / 28.0);
        c += base.rgb * uLightColor * (0.45 * lit * Caustics(vWorld.xz, uTime));
    }
    fragColor = vec4(FogAt(c, vWorld, uCameraPos), base.a);
}
)";
}

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so a draw of three
// vertices needs no attributes. The depth is a constant 0 in clip space, not the far plane, so
// depth writes here would hide whatever lies beyond it.
std::string SkyVertex() {
    return std::string(kHeader) + R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the whole view.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
}

std::string SkyFragment() {
    return std::string(kHeader) + kFog + R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uFar;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, pow(y, 0.6))
                      : mix(uHorizon.rgb, uBottom.rgb, pow(-y, 0.6));
    // The sky is as far as anything gets: fog covers it as it covers the far plane.
    fragColor = vec4(ApplyFog(c, uFar), 1.0);
}
)";
}

// The wave is a function of world x and z, so moving uOrigin slides the mesh under the swell
// without dragging the waves along. The weights 0.6 and 0.4 add up to 1, which keeps the surface
// within uWaveHeight of uOrigin.y. With uSize 200 and uOrigin.x 10, the grid runs from x = -90 to
// 110.
std::string WaterVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec2 aGrid;  // -0.5 .. 0.5
uniform mat4 uViewProj;
uniform vec3 uOrigin;
uniform float uSize;
uniform float uWaveHeight;
uniform float uTime;
out vec3 vWorld;
float Wave(vec2 p) {
    return sin(p.x * 0.05 + uTime * 0.8) * 0.6 + sin(p.y * 0.07 - uTime * 0.6) * 0.4;
}
void main() {
    vec2 xz = uOrigin.xz + aGrid * uSize;
    vec3 world = vec3(xz.x, uOrigin.y + Wave(xz) * uWaveHeight, xz.y);
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
}

// The normal points upward even when seen from below, hence the abs around its dot product with
// the view. From below, the highlight and the pale reflection tint are off, but grazing angles
// still raise the alpha. With facing 0.5, fresnel is 0.125, and an alpha of 0.6 becomes 0.65. A
// uWaveHeight of 0 flattens the ripples too.
std::string WaterFragment() {
    return std::string(kHeader) + kFog + kLight + R"(
in vec3 vWorld;
uniform vec4 uColor;
uniform float uTime;
uniform float uWaveHeight;
layout(location = 0) out vec4 fragColor;
void main() {
    // Small ripples in the normal only; the mesh carries the long swell.
    vec2 p = vWorld.xz;
    float t = uTime;
    vec2 slope = vec2(cos(p.x * 0.9 + t * 1.7) * 0.5 + cos((p.x + p.y) * 0.6 + t * 1.1) * 0.35,
                      cos(p.y * 0.8 - t * 1.3) * 0.5 + cos((p.x - p.y) * 0.5 - t * 0.9) * 0.35);
    vec3 n = normalize(vec3(-slope.x * uWaveHeight, 1.0, -slope.y * uWaveHeight));
    vec3 v = normalize(uCameraPos - vWorld);
    bool below = uCameraPos.y < vWorld.y;
    // Seen from below, the surface is lit from above as well: it glows.
    float facing = clamp(abs(dot(n, v)), 0.0, 1.0);
    float fresnel = pow(1.0 - facing, 3.0);
    vec3 c = Shade(uColor.rgb, n, vWorld, 96.0, below ? 0.0 : 0.6);
    c = mix(c, vec3(0.75, 0.85, 0.95), below ? 0.0 : fresnel * 0.5);
    float alpha = clamp(uColor.a + fresnel * (1.0 - uColor.a), 0.0, 1.0);
    fragColor = vec4(FogAt(c, vWorld, uCameraPos), alpha);
}
)";
}

// Only the view-projection matrix is applied, so line positions must already be in world space. A
// segment whose ends differ in colour blends between them.
std::string LineVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

// No fog or light block is joined in, so lines keep their full colour at any distance and under
// water.
std::string LineFragment() {
    return std::string(kHeader) + R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
}

// The sources are built afresh on each call and owned by the returned vector, while the names
// point at string literals and outlive it. Within a pair, the outputs of the vertex stage must
// match the fragment inputs in name and type.
std::vector<Program> Programs() {
    return {{"lit", LitVertex(), LitFragment()},
            {"sky", SkyVertex(), SkyFragment()},
            {"water", WaterVertex(), WaterFragment()},
            {"lines", LineVertex(), LineFragment()}};
}

}  // namespace tf::RenderShaders
