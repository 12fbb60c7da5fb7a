#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/JsonPath.h"
#include "render/Texture2D.h"

namespace tf {

// Skins made from small recipes in content/textures/<name>.json instead of
// image files. Every recipe has "type" and "size" (pixels: n for a square or
// [width, height], 4 to 256), colours as [r, g, b(, a)], an optional
// "noise" (0..1: a fixed grain that varies the brightness per pixel) and an
// optional "belly" colour laid over u near 0 and 1 (a loft's underside) with
// "bellyWidth" (default 0.2 of u on each side):
//   {"type": "stripes", "colors": [c1, c2, ...], "count": 8, "along": "v",
//    "softness": 0.2, "wave": 0.3, "waves": 2}
//      count bands cycling through the colours as u (or v) goes 0..1;
//      softness (0..1) blends each band into the next; wave shifts the bands
//      by up to that many band widths, waves times across the other axis.
//   {"type": "spots", "background": c, "color": c, "count": 24,
//    "radius": [min, max], "seed": 7}
//      round spots with radii as fractions of the width, wrapping across the
//      left and right edges so they tile around a body.
//   {"type": "gradient", "colors": [c1, c2, ...], "along": "v"}
//      colours evenly spread from u (or v) = 0 to 1.
// In the image, u runs left to right and v bottom to top, as GetPixel counts.
class ProceduralTexture {
public:
    // The texture of that name, built on first use. An unknown name or a bad
    // recipe gives a white 1x1 texture and one log line.
    static const Texture2D& Get(std::string_view name);
    // Builds a texture from a recipe; throws LoadError naming the JSON path.
    static std::unique_ptr<Texture2D> Build(const Json& recipe, std::string name);
    // Forgets every built texture (tests, content reloads).
    static void Clear();
};

}  // namespace tf
