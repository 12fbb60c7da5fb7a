/*
 * Draws a fixed set of icons from geometry instead of picture files. Each entry of the recipe
 * table pairs a name, a size and a slicing border with a function that builds layers out of
 * composable point tests, and Rasterize asks those tests which layer is on top at each sample. At
 * program start the icons are registered without pixels; FillPixels later matches a sprite to its
 * recipe by name and fills it in. RegisterAll registers them with pixels straight away, while Draw
 * only returns the bytes and touches no sprite.
 */
#include "uidraw/IconSprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/Math.h"
#include "ui/Sprite.h"

namespace tf {
namespace {

// Icons are built from layers drawn bottom to top; each layer is a shape
// (a test on a point of the unit square, y upwards) and a colour.
using Shape = std::function<bool(Vector2)>;
struct Layer {
    Shape shape;
    Color color;
};
struct Recipe {
    std::string_view name;
    int size;
    Vector4 border;  // left, bottom, right, top, for sliced drawing
    // A function rather than a ready list, so that the shapes are built only when the icon is
    // rasterized.
    std::function<std::vector<Layer>()> layers;
};

// Even-odd test: a ray from p towards +x flips the answer at each edge it crosses, so the winding
// direction of the points does not matter. An empty polygon contains nothing, because the loop
// body never runs.
bool InPolygon(Vector2 p, std::span<const Vector2> poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[i], b = poly[j];
        // The first test passes only when the edge's ends lie on different sides of p.y, so the
        // division by b.y - a.y never meets a zero. Using the same strict comparison for both ends
        // also keeps a vertex shared by two edges from being counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Projects p onto the line through a and b and clamps the result to the segment, so beyond an end
// the distance is taken to that end point. The points a and b must differ, since the squared
// length is the divisor.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float t = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    return glm::length(p - (a + ab * t));
}

Shape Disc(Vector2 c, float r) {
    return [c, r](Vector2 p) { return glm::length(p - c) <= r; };
}
Shape Ring(Vector2 c, float r0, float r1) {
    return [c, r0, r1](Vector2 p) {
        float d = glm::length(p - c);
        return d >= r0 && d <= r1;
    };
}
Shape Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) { return InPolygon(p, pts); };
}
// A point belongs to the stroke when it is within half the width of some segment, which gives
// round ends and round joints. Fewer than two points make an empty shape.
Shape Stroke(std::vector<Vector2> pts, float width) {
    return [pts = std::move(pts), width](Vector2 p) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            if (SegmentDistance(p, pts[i], pts[i + 1]) <= width * 0.5f) {
                return true;
            }
        }
        return false;
    };
}
// Clamps p to the box shrunk by r on each side and accepts it within r of that core, so r must not
// exceed half the shorter side. For the unit box with r = 0.3, the point (0.05, 0.05) clamps to
// (0.3, 0.3), is about 0.354 away and falls outside the rounded corner.
Shape RoundBox(Vector2 lo, Vector2 hi, float r) {
    return [lo, hi, r](Vector2 p) {
        Vector2 c = glm::clamp(p, lo + Vector2(r, r), hi - Vector2(r, r));
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && glm::length(p - c) <= r;
    };
}
Shape Minus(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return a(p) && !b(p); };
}
Shape Either(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return a(p) || b(p); };
}

// Ten points 36 degrees apart, starting straight up, with even ones on the outer radius and odd
// ones on the inner. The centre sits at y = 0.47 because a star reaches further up than down: with
// outer = 0.48 the top tip is at 0.95 and the lowest tips are near 0.08.
std::vector<Vector2> StarPoints(float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(0.5f + r * std::cos(a), 0.47f + r * std::sin(a));
    }
    return pts;
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.80f, 0.15f, 1};
constexpr Color kDeepGold{0.85f, 0.55f, 0.05f, 1};
constexpr Color kOutline{0.15f, 0.15f, 0.2f, 1};

using Layers = std::vector<Layer>;

Layers Star() {
    return {{Polygon(StarPoints(0.48f, 0.2f)), kDeepGold},
            {Polygon(StarPoints(0.40f, 0.165f)), kGold}};
}

Layers StarEmpty() {
    // The inner star is cut out instead of being covered by another layer, so the middle of the
    // icon stays transparent.
    Shape outline = Minus(Polygon(StarPoints(0.48f, 0.2f)), Polygon(StarPoints(0.36f, 0.15f)));
    return {{outline, {0.55f, 0.55f, 0.6f, 1}}};
}

Layers Lock() {
    Shape keyhole =
        Either(Disc({0.5f, 0.38f}, 0.07f),
               Polygon({{0.46f, 0.36f}, {0.54f, 0.36f}, {0.56f, 0.18f}, {0.44f, 0.18f}}));
    // The order matters: the body is drawn over the ring and hides everything of it below y =
    // 0.58, which leaves only the shackle showing.
    return {{Ring({0.5f, 0.6f}, 0.15f, 0.24f), {0.75f, 0.77f, 0.8f, 1}},
            {RoundBox({0.18f, 0.08f}, {0.82f, 0.58f}, 0.08f), {0.95f, 0.75f, 0.2f, 1}},
            {keyhole, {0.35f, 0.25f, 0.05f, 1}}};
}

Layers Coin() {
    return {{Disc({0.5f, 0.5f}, 0.48f), kDeepGold},
            {Disc({0.5f, 0.5f}, 0.39f), kGold},
            {Ring({0.5f, 0.5f}, 0.27f, 0.32f), {1, 0.92f, 0.55f, 1}}};
}

// A hand pointing up with its index finger, as tutorials show it, outlined
// so that it reads on light and dark backgrounds.
Layers Hand() {
    Shape finger = RoundBox({0.38f, 0.42f}, {0.52f, 0.96f}, 0.07f);
    Shape palm = RoundBox({0.26f, 0.06f}, {0.80f, 0.56f}, 0.12f);
    Shape thumb = Stroke({{0.30f, 0.30f}, {0.14f, 0.48f}}, 0.13f);
    Shape knuckles = Either(RoundBox({0.52f, 0.36f}, {0.65f, 0.64f}, 0.06f),
                            RoundBox({0.65f, 0.32f}, {0.78f, 0.60f}, 0.06f));
    Shape hand = Either(Either(finger, palm), Either(thumb, knuckles));
    // Accepts a point if the hand covers it after a shift of 0.03 in one of four directions, which
    // is nearly 3 pixels at 96. It need not test the unshifted point, since the white hand is the
    // layer above and covers that area itself.
    Shape grown = [hand](Vector2 p) {
        for (Vector2 d :
             {Vector2(0.03f, 0), Vector2(-0.03f, 0), Vector2(0, 0.03f), Vector2(0, -0.03f)}) {
            if (hand(p + d)) {
                return true;
            }
        }
        return false;
    };
    return {{grown, kOutline}, {hand, kWhite}};
}

Layers ArrowLeft() {
    return {{Polygon({{0.08f, 0.5f},
                      {0.5f, 0.9f},
                      {0.5f, 0.64f},
                      {0.92f, 0.64f},
                      {0.92f, 0.36f},
                      {0.5f, 0.36f},
                      {0.5f, 0.1f}}),
             kWhite}};
}

Layers ArrowRight() {
    return {{Polygon({{0.92f, 0.5f},
                      {0.5f, 0.1f},
                      {0.5f, 0.36f},
                      {0.08f, 0.36f},
                      {0.08f, 0.64f},
                      {0.5f, 0.64f},
                      {0.5f, 0.9f}}),
             kWhite}};
}

Layers ArrowUp() {
    return {{Polygon({{0.5f, 0.92f},
                      {0.1f, 0.5f},
                      {0.36f, 0.5f},
                      {0.36f, 0.08f},
                      {0.64f, 0.08f},
                      {0.64f, 0.5f},
                      {0.9f, 0.5f}}),
             kWhite}};
}

Layers Close() {
    return {{Either(Stroke({{0.18f, 0.18f}, {0.82f, 0.82f}}, 0.16f),
                    Stroke({{0.18f, 0.82f}, {0.82f, 0.18f}}, 0.16f)),
             kWhite}};
}

Layers Play() {
    return {{Polygon({{0.22f, 0.1f}, {0.88f, 0.5f}, {0.22f, 0.9f}}), kWhite}};
}

Layers Pause() {
    return {{Either(RoundBox({0.2f, 0.12f}, {0.4f, 0.88f}, 0.04f),
                    RoundBox({0.6f, 0.12f}, {0.8f, 0.88f}, 0.04f)),
             kWhite}};
}

Layers Heart() {
    // The two discs overlap slightly around x = 0.5, and the polygon fills the notch beneath them
    // down to the tip.
    Shape lobes = Either(Disc({0.3f, 0.64f}, 0.22f), Disc({0.7f, 0.64f}, 0.22f));
    Shape point = Polygon({{0.1f, 0.58f}, {0.5f, 0.08f}, {0.9f, 0.58f}, {0.5f, 0.7f}});
    return {{Either(lobes, point), {0.9f, 0.15f, 0.2f, 1}}};
}

// Facing right: body, dorsal fin, tail and pectoral fin; the eye is cut out.
Layers Shark() {
    Shape body = Polygon({{0.96f, 0.48f},
                          {0.86f, 0.56f},
                          {0.62f, 0.62f},
                          {0.40f, 0.60f},
                          {0.20f, 0.52f},
                          {0.14f, 0.47f},
                          {0.22f, 0.42f},
                          {0.45f, 0.36f},
                          {0.70f, 0.37f},
                          {0.88f, 0.42f}});
    Shape dorsal = Polygon({{0.44f, 0.59f}, {0.56f, 0.84f}, {0.64f, 0.61f}});
    Shape tail = Polygon({{0.18f, 0.48f}, {0.02f, 0.80f}, {0.08f, 0.48f}, {0.03f, 0.22f}});
    Shape fin = Polygon({{0.56f, 0.40f}, {0.48f, 0.20f}, {0.66f, 0.38f}});
    Shape shape = Either(Either(body, dorsal), Either(tail, fin));
    return {{Minus(shape, Disc({0.84f, 0.51f}, 0.022f)), {0.45f, 0.55f, 0.65f, 1}}};
}

Layers RoundRectPanel() {
    // The corner radius is 0.3 * 64 = 19.2 pixels, which fits inside the 24-pixel border of the
    // recipe, so sliced drawing does not stretch the curves. Keep the radius below the border when
    // changing either.
    return {{RoundBox({0, 0}, {1, 1}, 0.3f), kWhite}};
}

Layers Circle() {
    return {{Disc({0.5f, 0.5f}, 0.5f), kWhite}};
}

const std::array<Recipe, 15>& Recipes() {
    // Built on the first call, so the table is ready even when it is asked for during static
    // initialisation. It lives until the program ends, which keeps pointers and name views into it
    // valid.
    static const std::array<Recipe, 15> recipes{{
        {"star", 96, {}, Star},
        {"star_empty", 96, {}, StarEmpty},
        {"lock", 96, {}, Lock},
        {"coin", 96, {}, Coin},
        {"hand", 96, {}, Hand},
        {"arrow_left", 96, {}, ArrowLeft},
        {"arrow_right", 96, {}, ArrowRight},
        {"arrow_up", 96, {}, ArrowUp},
        {"close", 96, {}, Close},
        {"play", 96, {}, Play},
        {"pause", 96, {}, Pause},
        {"heart", 96, {}, Heart},
        {"shark", 96, {}, Shark},
        {"ui/round_rect", 64, {24, 24, 24, 24}, RoundRectPanel},
        {"ui/circle", 96, {}, Circle},
    }};
    return recipes;
}

const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& r : Recipes()) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

// The top-most layer at a point, or -1.
int LayerAt(const std::vector<Layer>& layers, Vector2 p) {
    // Later layers cover earlier ones, so the search runs from the end and stops at the first hit.
    for (int i = static_cast<int>(layers.size()) - 1; i >= 0; --i) {
        if (layers[static_cast<size_t>(i)].shape(p)) {
            return i;
        }
    }
    return -1;
}

// Produces size * size RGBA pixels with the top row first and colour not premultiplied by alpha.
// Shapes have y upwards while rows run downwards, hence the 1 - y in each lookup.
std::vector<uint8_t> Rasterize(const Recipe& recipe) {
    constexpr int kSamples = 4;
    const int n = recipe.size;
    const auto size = static_cast<size_t>(n);
    const float inv = 1.f / static_cast<float>(n);
    std::vector<Layer> layers = recipe.layers();
    // The layer at every pixel corner first: a pixel whose four corners
    // agree is taken as one colour, only edge pixels are sampled finely.
    std::vector<int> corners((size + 1) * (size + 1));
    // There is one more corner than pixels each way, and neighbouring pixels share them. A
    // 96-pixel icon needs 97 * 97 = 9409 lookups here instead of four for each of its 9216 pixels.
    for (int y = 0; y <= n; ++y) {
        for (int x = 0; x <= n; ++x) {
            corners[static_cast<size_t>(y) * (size + 1) + static_cast<size_t>(x)] =
                LayerAt(layers, {static_cast<float>(x) * inv, 1 - static_cast<float>(y) * inv});
        }
    }
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f));
    };
    std::vector<uint8_t> pixels(size * size * 4, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            auto corner = [&](int dx, int dy) {
                return corners[static_cast<size_t>(y + dy) * (size + 1) +
                               static_cast<size_t>(x + dx)];
            };
            int k = corner(0, 0);
            // Four corners that all miss also agree: k is then -1, add does nothing and the pixel
            // stays transparent.
            bool uniform = k == corner(1, 0) && k == corner(0, 1) && k == corner(1, 1);
            // Premultiplied sum over the samples of the top-most layer hit.
            Color sum{0, 0, 0, 0};
            auto add = [&sum, &layers](int layer, float weight) {
                if (layer < 0) {
                    return;
                }
                const Color& c = layers[static_cast<size_t>(layer)].color;
                sum = {sum.r + c.r * c.a * weight, sum.g + c.g * c.a * weight,
                       sum.b + c.b * c.a * weight, sum.a + c.a * weight};
            };
            if (uniform) {
                add(k, 1);
            } else {
                // Sixteen equal weights add up to 1, so a fully covered pixel gets the same result
                // as the uniform path.
                constexpr float w = 1.f / (kSamples * kSamples);
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at the centres of a 4x4 grid inside the pixel, at offsets
                        // 0.125, 0.375, 0.625 and 0.875.
                        float px =
                            (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples);
                        float py =
                            (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
                        add(LayerAt(layers, {px * inv, 1 - py * inv}), w);
                    }
                }
            }
            // Nothing was hit, so the pixel keeps its initial zeros; going on would divide by a
            // zero alpha.
            if (sum.a <= 0) {
                continue;
            }
            size_t i = (static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4;
            // Dividing by the alpha takes the coverage back out of the colour, so soft edges do
            // not darken. With 4 of 16 samples on white, each sum is 0.25: the colour returns to
            // 1, stored as 255, and alpha is stored as 64.
            pixels[i] = byte(sum.r / sum.a);
            pixels[i + 1] = byte(sum.g / sum.a);
            pixels[i + 2] = byte(sum.b / sum.a);
            pixels[i + 3] = byte(sum.a);
        }
    }
    return pixels;
}

// The name and the square rect written here are what FillPixels compares later, so both must keep
// coming from the recipe unchanged.
Sprite& RegisterIcon(const Recipe& r, bool drawNow) {
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::string(r.name);
    sprite->rect = {0, 0, static_cast<float>(r.size), static_cast<float>(r.size)};
    sprite->border = r.border;
    if (drawNow) {
        sprite->pixels = Rasterize(r);
    }
    return Sprite::Register(std::move(sprite));
}

// The icons exist before any scene names them.
// Their pixels are drawn when they are first shown (FillPixels), so that
// programs which never draw pay nothing for them.
[[maybe_unused]] const bool kRegistered = [] {
    // kRegistered exists for the side effect of this loop. Passing false leaves the pixels empty,
    // which is the state FillPixels looks for.
    for (const Recipe& r : Recipes()) {
        RegisterIcon(r, false);
    }
    return true;
}();

}  // namespace

// The array is filled once from the recipe table and its length must match that table. The span
// and its views stay valid for the rest of the program.
std::span<const std::string_view> IconSprites::Names() {
    static const auto names = [] {
        std::array<std::string_view, 15> out{};
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = Recipes()[i].name;
        }
        return out;
    }();
    return names;
}

// Rasterizes afresh on every call and keeps no copy. An unknown name sets both sizes to 0.
std::vector<uint8_t> IconSprites::Draw(std::string_view name, int& width, int& height) {
    const Recipe* r = FindRecipe(name);
    width = height = r ? r->size : 0;
    return r ? Rasterize(*r) : std::vector<uint8_t>{};
}

void IconSprites::RegisterAll() {
    for (const Recipe& r : Recipes()) {
        RegisterIcon(r, true);
    }
}

bool IconSprites::FillPixels(Sprite& sprite) {
    const Recipe* r = FindRecipe(sprite.name);
    // A matching name alone is not enough: a sprite that already has pixels, names a picture file
    // or has another size is refused. The exact float comparison holds for sprites from
    // RegisterIcon because both sides convert the same integer. A second call on a filled sprite
    // returns false.
    if (!r || !sprite.pixels.empty() || sprite.rect.width != static_cast<float>(r->size) ||
        sprite.rect.height != static_cast<float>(r->size) || !sprite.image.empty()) {
        return false;
    }
    sprite.pixels = Rasterize(*r);
    return true;
}

}  // namespace tf
