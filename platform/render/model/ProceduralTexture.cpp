/*
 * Turns JSON recipes into small RGBA textures and keeps them by name for the life of the program.
 * A lookup in Get either returns a stored texture or reads the recipe text, parses it and hands it
 * to Build; if any of that fails, a white pixel is stored instead. Build picks one of three
 * painters by the recipe's type, which works out a colour for each pixel centre through Fill, then
 * lays the belly over the result and the grain over both. Recipe errors travel up as LoadError
 * with the JSON path of the bad value, and Get turns them into a log line. The map of built
 * textures is the only state shared between calls.
 */
#include "render/model/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "anim/DataReader.h"
#include "core/Content.h"
#include "core/Log.h"

namespace tf {
namespace {

using TextureMap = std::map<std::string, std::unique_ptr<Texture2D>, std::less<>>;

// The static is constructed on the first call, so Get works even during the start-up of other
// globals. The map owns the textures, and its transparent comparison lets Get search by
// string_view without making a string.
TextureMap& Built() {
    static TextureMap textures;
    return textures;
}

// A small generator of our own, so a recipe's seed gives the same spots on
// every machine and nothing else's random state is touched.
struct Rng {
    uint32_t state;
    // The multiplier is odd, so different seeds always start from different states. The added
    // constant keeps seed 0 away from the all-zero state, which the shifts in Next could never
    // leave.
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Range(float lo, float hi) {
        // The low 24 bits fit a float exactly, and dividing by 2^24 keeps the fraction below 1.
        return lo + (hi - lo) * static_cast<float>(Next() & 0xffffff) / float(0x1000000);
    }
};

Color AsColor(const Json& j, const JsonPath& p) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        throw LoadError(p, "expected a colour [r, g, b] or [r, g, b, a], got " + JsonKind(j));
    }
    // Alpha starts at 1, so a three-number colour is opaque. Components outside 0..1 are clamped,
    // not rejected: [2, 0, 0] reads as [1, 0, 0].
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        c[i] = std::clamp(anim::AsNumber(j[i], p.Index(static_cast<int>(i))), 0.f, 1.f);
    }
    return {c[0], c[1], c[2], c[3]};
}

Color RequireColor(const Json& j, std::string_view key, const JsonPath& p) {
    if (!anim::Has(j, key)) {
        // A missing key is reported at the object that lacks it, a malformed colour at the key
        // itself.
        throw LoadError(p, "missing \"" + std::string(key) + "\"");
    }
    return AsColor(j[std::string(key)], p.Key(key));
}

// Painters rely on atLeast: Gradient subtracts 2 from the unsigned size, which would wrap round
// with fewer than two colours.
std::vector<Color> Colors(const Json& j, const JsonPath& p, size_t atLeast) {
    if (!anim::Has(j, "colors")) {
        throw LoadError(p, "missing \"colors\"");
    }
    JsonPath cp = p.Key("colors");
    const Json& list = j["colors"];
    anim::RequireArray(list, cp);
    if (list.size() < atLeast) {
        throw LoadError(cp, "expected at least " + std::to_string(atLeast) + " colours");
    }
    std::vector<Color> out;
    for (size_t i = 0; i < list.size(); ++i) {
        out.push_back(AsColor(list[i], cp.Index(static_cast<int>(i))));
    }
    return out;
}

// Whether a pattern runs along v (true) or u.
bool AlongV(const Json& j, const JsonPath& p) {
    std::string along = anim::String(j, "along", p, "u");
    if (along != "u" && along != "v") {
        throw LoadError(p.Key("along"), "expected \"u\" or \"v\", got \"" + along + "\"");
    }
    return along == "v";
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

float Smooth(float edge0, float edge1, float x) {
    // Equal or reversed edges give a hard step, which also avoids a division by zero. Otherwise
    // the curve is flat at both ends and passes 0.5 halfway between the edges.
    if (edge1 <= edge0) {
        return x < edge0 ? 0.f : 1.f;
    }
    float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.f - 2.f * t);
}

int SizeValue(const Json& j, const JsonPath& p) {
    float v = anim::AsNumber(j, p);
    if (v != std::floor(v) || v < 4 || v > 256) {
        throw LoadError(p, "texture sizes are whole numbers from 4 to 256");
    }
    return static_cast<int>(v);
}

void ReadSize(const Json& j, const JsonPath& p, int& width, int& height) {
    // Without a size the texture is 64 by 64; a single number sets both sides.
    width = height = 64;
    auto it = j.find("size");
    if (it == j.end()) {
        return;
    }
    JsonPath sp = p.Key("size");
    if (it->is_array()) {
        if (it->size() != 2) {
            throw LoadError(sp, "expected n or [width, height]");
        }
        width = SizeValue((*it)[0], sp.Index(0));
        height = SizeValue((*it)[1], sp.Index(1));
        return;
    }
    width = height = SizeValue(*it, sp);
}

// Fills every pixel from a function of (u, v) at the pixel's centre.
template <class F>
void Fill(Texture2D& tex, F&& colorAt) {
    for (int y = 0; y < tex.height; ++y) {
        for (int x = 0; x < tex.width; ++x) {
            // Sampling at centres means u and v never reach 0 or 1: with a width of 64 the first u
            // is 0.5 / 64, about 0.008, and the last about 0.992.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(tex.width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(tex.height);
            tex.SetPixel(x, y, colorAt(u, v));
        }
    }
}

void Stripes(Texture2D& tex, const Json& j, const JsonPath& p) {
    const std::vector<Color> colors = Colors(j, p, 2);
    const int count = anim::Integer(j, "count", p, 8);
    if (count < 1 || count > 128) {
        throw LoadError(p.Key("count"), "count goes from 1 to 128");
    }
    const bool alongV = AlongV(j, p);
    const float softness = Mathf::Clamp01(anim::Number(j, "softness", p, 0));
    const float wave = anim::Number(j, "wave", p, 0);
    const float waves = anim::Number(j, "waves", p, 1);
    const auto n = static_cast<int>(colors.size());
    Fill(tex, [&](float u, float v) {
        const float t = alongV ? v : u;
        const float across = alongV ? u : v;
        // The integer part of s picks the band and the fraction is the place within it. Along u,
        // the colour cycle closes around a body only when count is a multiple of the number of
        // colours.
        const float s =
            t * static_cast<float>(count) + wave * std::sin(2.f * Mathf::PI * waves * across);
        const float band = std::floor(s);
        const float f = s - band;
        const int i = static_cast<int>(band);
        // The wave can push s below 0, and % keeps the sign of k, so n is added before the second
        // %. With three colours, band -1 gives -1, then 2, the last colour.
        auto colorOf = [&](int k) { return colors[static_cast<size_t>(((k % n) + n) % n)]; };
        const Color own = colorOf(i);
        if (softness <= 0) {
            return own;
        }
        // Half of the blend lies on each side of a boundary, so neighbouring
        // bands meet at an even mix.
        const float edge = std::min(f, 1.f - f);
        const Color neighbour = f < 0.5f ? colorOf(i - 1) : colorOf(i + 1);
        // With softness 0.2 the blend reaches 0.1 of a band from each boundary: the neighbour's
        // share is 0.5 at the boundary, 0.25 at 0.05 and 0 from 0.1 inwards. Softness 1 reaches
        // the middle of the band.
        const float w = 0.5f * (1.f - Smooth(0.f, softness * 0.5f, edge));
        return Mix(own, neighbour, w);
    });
}

void Spots(Texture2D& tex, const Json& j, const JsonPath& p) {
    const Color background = RequireColor(j, "background", p);
    const Color spot = RequireColor(j, "color", p);
    const int count = anim::Integer(j, "count", p, 16);
    if (count < 0 || count > 512) {
        throw LoadError(p.Key("count"), "count goes from 0 to 512");
    }
    float rMin = 0.03f, rMax = 0.08f;
    if (auto it = j.find("radius"); it != j.end()) {
        JsonPath rp = p.Key("radius");
        if (!it->is_array() || it->size() != 2) {
            throw LoadError(rp, "expected [min, max], got " + JsonKind(*it));
        }
        rMin = anim::AsNumber((*it)[0], rp.Index(0));
        rMax = anim::AsNumber((*it)[1], rp.Index(1));
        if (!(rMin > 0) || rMax < rMin || rMax > 0.5f) {
            throw LoadError(rp, "radii are fractions of the width: 0 < min <= max <= 0.5");
        }
    }
    Rng rng(static_cast<uint32_t>(anim::Integer(j, "seed", p, 1)));
    struct Spot {
        float x, y, r;
    };
    std::vector<Spot> spots;
    for (int i = 0; i < count; ++i) {
        Spot s;
        // The order of these three draws is part of what a seed means: changing it, or drawing
        // anything in between, moves the spots of existing recipes. Raising count keeps the
        // earlier spots and adds new ones after them.
        s.x = rng.Range(0, 1);
        s.y = rng.Range(0, 1);
        s.r = rng.Range(rMin, rMax);
        spots.push_back(s);
    }
    // Distances are measured in texture widths. Scaling v by height / width keeps spots round in
    // pixels when the texture isn't square; at 128 by 64 a full step in v counts as 0.5.
    const float aspect = static_cast<float>(tex.height) / static_cast<float>(tex.width);
    const float pixel = 1.f / static_cast<float>(tex.width);
    Fill(tex, [&](float u, float v) {
        float cover = 0;
        for (const Spot& s : spots) {
            float dx = std::abs(u - s.x);
            // For a spot at 0.05 and a pixel at 0.95, the gap of 0.9 becomes 0.1. There is no such
            // wrap in v.
            dx = std::min(dx, 1.f - dx);  // wraps around the left and right edges
            const float dy = (v - s.y) * aspect;
            const float d = std::sqrt(dx * dx + dy * dy);
            // One pixel of soft edge keeps the outline from stepping.
            cover = std::max(cover, 1.f - Smooth(s.r - pixel, s.r + pixel, d));
        }
        return Mix(background, spot, cover);
    });
}

void Gradient(Texture2D& tex, const Json& j, const JsonPath& p) {
    const std::vector<Color> colors = Colors(j, p, 2);
    const bool alongV = AlongV(j, p);
    const float last = static_cast<float>(colors.size() - 1);
    Fill(tex, [&](float u, float v) {
        const float s = (alongV ? v : u) * last;
        // The cap keeps i + 1 inside the list even if s rounds up to the last colour. With three
        // colours, u = 0.75 gives s = 1.5, an even mix of the second and third.
        const auto i = std::min(static_cast<size_t>(s), colors.size() - 2);
        return Mix(colors[i], colors[i + 1], s - static_cast<float>(i));
    });
}

// A fixed per-pixel grain, the same for every run.
void AddNoise(Texture2D& tex, float amount) {
    if (amount <= 0) {
        return;
    }
    Rng rng(12345);
    for (int y = 0; y < tex.height; ++y) {
        for (int x = 0; x < tex.width; ++x) {
            Color c = tex.GetPixel(x, y);
            // An amount of 1 scales brightness by 0.5 to 1.5. One factor serves all three
            // channels, so the hue holds until a channel clips, and alpha is left alone.
            const float k = 1.f + amount * rng.Range(-0.5f, 0.5f);
            tex.SetPixel(
                x, y,
                {Mathf::Clamp01(c.r * k), Mathf::Clamp01(c.g * k), Mathf::Clamp01(c.b * k), c.a});
        }
    }
}

// A lighter underside: lofts start and end their u under the belly, so the
// colour covers u near 0 and 1 and fades out over the flanks.
void AddBelly(Texture2D& tex, Color belly, float width) {
    for (int y = 0; y < tex.height; ++y) {
        for (int x = 0; x < tex.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(tex.width);
            // min(u, 1 - u) is the distance from the seam. With width 0.2 the belly colour is full
            // up to 0.14 and gone from 0.26, with an even mix at 0.2 itself.
            const float w = 1.f - Smooth(width - 0.06f, width + 0.06f, std::min(u, 1.f - u));
            tex.SetPixel(x, y, Mix(tex.GetPixel(x, y), belly, w));
        }
    }
}

// Made directly, not through Build, so the minimum size of 4 doesn't apply.
std::unique_ptr<Texture2D> White(std::string name) {
    auto tex = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA32);
    tex->name = std::move(name);
    tex->SetPixel(0, 0, Color::white());
    return tex;
}

}  // namespace

std::unique_ptr<Texture2D> ProceduralTexture::Build(const Json& recipe, std::string name) {
    JsonPath root;
    anim::RequireObject(recipe, root);
    const std::string type = anim::RequireString(recipe, "type", root);
    int width = 0, height = 0;
    ReadSize(recipe, root, width, height);
    const float noise = Mathf::Clamp01(anim::Number(recipe, "noise", root, 0));
    auto tex = std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32);
    tex->name = std::move(name);
    if (type == "stripes") {
        // Each type lists its own keys beside the shared ones, so a new shared option has to be
        // added to all three lists.
        anim::OnlyKeys(recipe, root,
                       {"type", "size", "noise", "belly", "bellyWidth", "colors", "count", "along",
                        "softness", "wave", "waves"});
        Stripes(*tex, recipe, root);
    } else if (type == "spots") {
        anim::OnlyKeys(recipe, root,
                       {"type", "size", "noise", "belly", "bellyWidth", "background", "color",
                        "count", "radius", "seed"});
        Spots(*tex, recipe, root);
    } else if (type == "gradient") {
        anim::OnlyKeys(recipe, root,
                       {"type", "size", "noise", "belly", "bellyWidth", "colors", "along"});
        Gradient(*tex, recipe, root);
    } else {
        throw LoadError(root.Key("type"),
                        "unknown texture type \"" + type + "\" (stripes, spots or gradient)");
    }
    if (anim::Has(recipe, "belly")) {
        const float width = anim::Number(recipe, "bellyWidth", root, 0.2f);
        if (!(width > 0 && width <= 0.5f)) {
            throw LoadError(root.Key("bellyWidth"), "bellyWidth goes from 0 to 0.5");
        }
        AddBelly(*tex, RequireColor(recipe, "belly", root), width);
    }
    // Grain comes last so that it covers the belly as well as the pattern.
    AddNoise(*tex, noise);
    return tex;
}

const Texture2D& ProceduralTexture::Get(std::string_view name) {
    TextureMap& built = Built();
    if (auto it = built.find(name); it != built.end()) {
        return *it->second;
    }
    std::string key(name);
    std::unique_ptr<Texture2D> tex;
    const std::string file = "textures/" + key + ".json";
    // Stays outside the try blocks below, since a failed read comes back as an empty result and
    // not as an exception.
    std::string readError;
    // An empty name asks for no texture at all: plain white, nothing to report.
    auto text = name.empty() ? std::nullopt : Content::ReadText(file, &readError);
    if (!text && !name.empty()) {
        Log::Warning("render: no texture " + key);
    } else if (text) {
        try {
            tex = Build(Json::parse(*text), key);
        } catch (const LoadError& e) {
            // Both handlers leave tex null, which leads to the white fallback below.
            Log::Error("render: " + file + ": " + e.what());
        } catch (const Json::exception& e) {
            Log::Error("render: " + file + ": " + e.what());
        }
    }
    if (!tex) {
        tex = White(key);
    }
    // The fallback is stored too, so a failing name is read and logged once, until Clear. The
    // texture lives on the heap, so the returned reference survives later insertions into the map.
    return *(built[key] = std::move(tex));
}

void ProceduralTexture::Clear() {
    // Destroys the textures, so references handed out by Get must not be used afterwards; the next
    // Get reads the recipe again.
    Built().clear();
}

}  // namespace tf
