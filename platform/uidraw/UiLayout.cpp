/*
 * Works out the geometry for UI drawing without drawing anything. CanvasMapping converts between
 * canvas units, with y up from the bottom, and surface pixels, with y down from the top. The other
 * functions cut a surface box into the pieces that linear, radial, sliced, tiled and
 * aspect-keeping images need. Texture coordinates follow the surface: v is 0 at a box's min.y and
 * grows downwards. The functions share no state.
 */
#include "uidraw/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Core.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"

namespace tf {

CanvasMapping CanvasMapping::For(const Canvas& canvas, Vector2 surface) {
    CanvasMapping m;
    m.surfaceHeight = surface.y;
    const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) {
        m.scale = scaler->ScaleFor(surface);
    } else {
        // Without an enabled scaler the canvas is scaled as in Reference, so both mappings agree
        // for the same surface.
        m.scale = CanvasScaler::ScreenScale(surface, Canvas::kReferenceResolution, 0);
    }
    return m;
}

CanvasMapping CanvasMapping::Reference(Vector2 surface) {
    CanvasMapping m;
    m.surfaceHeight = surface.y;
    m.scale = CanvasScaler::ScreenScale(surface, Canvas::kReferenceResolution, 0);
    return m;
}

Vector2 CanvasMapping::ToSurface(Vector2 p) const {
    // With a surface height of 1080 and a scale of 2, canvas y 100 becomes 1080 - 200 = 880.
    return {p.x * scale, surfaceHeight - p.y * scale};
}

Box CanvasMapping::ToSurface(const Rect& r) const {
    // The flip turns the rectangle's upper edge into the smaller y, so its top-left corner is
    // converted first. Taking min and max keeps the box ordered even for a negative width or
    // height.
    Vector2 a = ToSurface(Vector2(r.x, r.y + r.height));
    Vector2 b = ToSurface(Vector2(r.x + r.width, r.y));
    return {glm::min(a, b), glm::max(a, b)};
}

Vector2 CanvasMapping::ToCanvas(Vector2 p) const {
    // Undoes ToSurface; a scale of zero or less counts as 1 to avoid dividing by it.
    float s = scale > 0 ? scale : 1;
    return {p.x / s, (surfaceHeight - p.y) / s};
}

FilledBox LinearFill(const Box& box, FillMethod method, int origin, float amount) {
    amount = Mathf::Clamp01(amount);
    FilledBox f{box, {0, 0}, {1, 1}};
    if (method == FillMethod::Horizontal) {
        float w = box.width() * amount;
        if (origin == 1) {  // from the right
            f.box.min.x = box.max.x - w;
            f.uv0.x = 1 - amount;
        } else {
            f.box.max.x = box.min.x + w;
            f.uv1.x = amount;
        }
    } else if (method == FillMethod::Vertical) {
        float h = box.height() * amount;
        if (origin == 1) {  // from the top
            f.box.max.y = box.min.y + h;
            f.uv1.y = amount;
        } else {
            f.box.min.y = box.max.y - h;
            f.uv0.y = 1 - amount;
        }
    }
    return f;
}

namespace {

// Where a ray from a point inside (or on the edge of) the unit square
// leaves it. Coordinates have y upwards.
Vector2 ExitUnitSquare(Vector2 from, Vector2 dir) {
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // Nearly zero components are skipped. At a corner hub, cosine rounding can give about
        // -4e-8 instead of 0, and dividing by that would yield a distance of 0 and collapse the
        // rim point onto the hub.
        if (dir[axis] > 1e-6f) {
            t = std::min(t, (1 - from[axis]) / dir[axis]);
        } else if (dir[axis] < -1e-6f) {
            t = std::min(t, -from[axis] / dir[axis]);
        }
    }
    return from + dir * t;
}

}  // namespace

// Returns the hub followed by rim points in sweep order, or nothing for an empty fill. A
// full-square clockwise fill from the bottom at 0.25 starts at -90 degrees and sweeps 90; the
// corner (0, 0) lies 45 along, so the rim runs (0.5, 0), (0, 0), (0, 0.5) before conversion to the
// box.
std::vector<Vector2> RadialFill(const Box& box, FillMethod method, int origin, bool clockwise,
                                float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || box.empty()) {
        return {};
    }
    origin = std::clamp(origin, 0, 3);
    // The hub and the span of angles (degrees, anticlockwise from +x, y up)
    // the fill sweeps over in the unit square.
    Vector2 hub{0.5f, 0.5f};
    float low = 0, span = 360;
    if (method == FillMethod::Radial90) {
        static constexpr Vector2 hubs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float lows[] = {0, -90, 180, 90};
        hub = hubs[origin];
        low = lows[origin];
        span = 90;
    } else if (method == FillMethod::Radial180) {
        static constexpr Vector2 hubs[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float lows[] = {0, -90, 180, 90};
        hub = hubs[origin];
        low = lows[origin];
        span = 180;
    } else {
        // Starting at the bottom, right, top or left edge.
        static constexpr float starts[] = {-90, 0, 90, 180};
        // Lowering the span by a full turn makes its high end, where clockwise fills begin, equal
        // to the chosen start angle.
        low = clockwise ? starts[origin] - 360 : starts[origin];
    }
    float sweep = span * amount;
    // Clockwise fills start at the high end of the span and turn down.
    float from = clockwise ? low + span : low;
    float dirSign = clockwise ? -1.f : 1.f;

    // Rim points at both ends and at every corner of the square the sweep
    // passes, so that the outline follows the edges exactly.
    std::vector<float> travel{0, sweep};
    static constexpr Vector2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 corner : corners) {
        Vector2 d = corner - hub;
        // A corner that is the hub itself has no direction from it.
        if (glm::length(d) < 1e-6f) {
            continue;
        }
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // atan2 gives only -180 to 180, while the sweep may begin at up to 270, so whole turns are
        // tried until the corner falls inside it. The small margins keep a corner at either end
        // from being added twice.
        for (int turn = -2; turn <= 2; ++turn) {
            float t = (a + 360.f * static_cast<float>(turn) - from) * dirSign;
            if (t > 1e-4f && t < sweep - 1e-4f) {
                travel.push_back(t);
            }
        }
    }
    std::sort(travel.begin(), travel.end());
    std::vector<float> angles;
    for (float t : travel) {
        angles.push_back(from + dirSign * t);
    }

    auto toBox = [&box](Vector2 u) {
        return Vector2(box.min.x + u.x * box.width(), box.max.y - u.y * box.height());
    };
    std::vector<Vector2> fan{toBox(hub)};
    for (float a : angles) {
        float r = a * Mathf::Deg2Rad;
        fan.push_back(toBox(ExitUnitSquare(hub, {std::cos(r), std::sin(r)})));
    }
    return fan;
}

std::vector<FilledBox> SlicedParts(const Box& box, Vector2 spriteSize, Vector4 border,
                                   float borderScale, bool fillCenter) {
    std::vector<FilledBox> parts;
    if (box.empty() || spriteSize.x <= 0 || spriteSize.y <= 0) {
        return parts;
    }
    // border: left, bottom, right, top in sprite pixels.
    float left = border.x * borderScale, bottom = border.y * borderScale;
    float right = border.z * borderScale, top = border.w * borderScale;
    if (left + right > box.width() && left + right > 0) {
        // Borders too big for the box shrink together in proportion. Left 30 and right 10 in a
        // width of 20 become 15 and 5; the middle column is then empty and is skipped below.
        float k = box.width() / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > box.height() && top + bottom > 0) {
        float k = box.height() / (top + bottom);
        top *= k;
        bottom *= k;
    }
    float xs[4] = {box.min.x, box.min.x + left, box.max.x - right, box.max.x};
    float ys[4] = {box.min.y, box.min.y + top, box.max.y - bottom, box.max.y};
    // Texture cuts use the unshrunk border, so a shrunken corner still shows its whole part of the
    // sprite.
    float us[4] = {0, border.x / spriteSize.x, 1 - border.z / spriteSize.x, 1};
    float vs[4] = {0, border.w / spriteSize.y, 1 - border.y / spriteSize.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) {
                continue;
            }
            FilledBox p{{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}},
                        {us[col], vs[row]},
                        {us[col + 1], vs[row + 1]}};
            if (!p.box.empty()) {
                parts.push_back(p);
            }
        }
    }
    return parts;
}

std::vector<FilledBox> TiledParts(const Box& box, Vector2 tileSize) {
    std::vector<FilledBox> parts;
    if (box.empty()) {
        return parts;
    }
    // Tiles under a pixel cannot be told apart, so the sprite is stretched once over the box.
    if (tileSize.x < 1 || tileSize.y < 1) {
        parts.push_back({box, {0, 0}, {1, 1}});
        return parts;
    }
    // Very small tiles in a large box would make thousands of quads.
    constexpr float kMaxTiles = 4096;
    float tiles = std::ceil(box.width() / tileSize.x) * std::ceil(box.height() / tileSize.y);
    if (tiles > kMaxTiles) {
        // Both sides grow by the root of the excess: 16384 tiles make each side twice as long,
        // leaving about 4096.
        tileSize *= std::sqrt(tiles / kMaxTiles);
    }
    for (float y = box.min.y; y < box.max.y; y += tileSize.y) {
        for (float x = box.min.x; x < box.max.x; x += tileSize.x) {
            // Tiles at the right and bottom edges are cropped, not squeezed. Width 100 with tiles
            // of 40 leaves a last piece of 20 with u ending at 0.5.
            Vector2 hi = glm::min(Vector2(x, y) + tileSize, box.max);
            Vector2 uv = (hi - Vector2(x, y)) / tileSize;
            parts.push_back({{{x, y}, hi}, {0, 0}, uv});
        }
    }
    return parts;
}

Box PreserveAspect(const Box& box, Vector2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || box.empty()) {
        return box;
    }
    float spriteAspect = spriteSize.x / spriteSize.y;
    float boxAspect = box.width() / box.height();
    Vector2 centre = (box.min + box.max) * 0.5f;
    Vector2 half = Vector2(box.width(), box.height()) * 0.5f;
    // A relatively wider sprite keeps the full width, otherwise the full height. A 2:1 sprite in a
    // box of 100 by 100 becomes 100 by 50, centred.
    if (spriteAspect > boxAspect) {
        half.y = half.x / spriteAspect;
    } else {
        half.x = half.y * spriteAspect;
    }
    return {centre - half, centre + half};
}

}  // namespace tf
