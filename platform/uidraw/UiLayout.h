#pragma once

#include <vector>

#include "core/Math.h"
#include "ui/Image.h"
#include "uidraw/DrawList.h"

namespace tf {

class Canvas;

// How a screen-space canvas lies on a drawing surface: canvas units times
// scale are surface pixels, and y flips (canvas space has its origin at the
// bottom left, the surface at the top left). The same scale the canvas uses
// to turn pointer positions into canvas space, so what is drawn at a point
// is what a press at that point hits.
struct CanvasMapping {
    float scale = 1;             // surface pixels per canvas unit
    float surfaceHeight = 1080;  // pixels

    // The canvas's mapping on a surface of this size (its CanvasScaler, else
    // scaling with the 1920x1080 reference).
    static CanvasMapping For(const Canvas& canvas, Vector2 surface);
    // The reference mapping for things drawn outside any canvas.
    static CanvasMapping Reference(Vector2 surface);

    Vector2 ToSurface(Vector2 canvasPoint) const;
    Box ToSurface(const Rect& canvasRect) const;
    // Surface pixels (top-left origin) back to canvas space.
    Vector2 ToCanvas(Vector2 surfacePoint) const;
};

// Surface pixels, origin top left, to the screen point with its origin at the
// bottom left that the pointer path (Ui::PointerDown) takes.
inline Vector2 SurfaceToScreen(Vector2 p, float surfaceHeight) {
    return {p.x, surfaceHeight - p.y};
}

// The part of a box a Horizontal or Vertical filled image shows, with the
// matching part of the picture's uv.
struct FilledBox {
    Box box;
    Vector2 uv0{0, 0};
    Vector2 uv1{1, 1};
};
FilledBox LinearFill(const Box& box, FillMethod method, int origin, float amount);

// The outline of a radially filled image, as a fan: the hub first, then the
// rim in order. Empty when nothing shows. Origins: Radial90 corners bottom
// left, top left, top right, bottom right; Radial180 edges bottom, left, top,
// right; Radial360 starts at the bottom, right, top or left.
std::vector<Vector2> RadialFill(const Box& box, FillMethod method, int origin, bool clockwise,
                                float amount);

// The nine parts of a sliced image: fixed corners of border pixels (scaled
// to the surface), edges stretched along one axis, the centre along both.
// Corners shrink evenly when the box is smaller than the borders.
std::vector<FilledBox> SlicedParts(const Box& box, Vector2 spriteSize, Vector4 border,
                                   float borderScale, bool fillCenter);

// A tiled image: the picture repeated at tileSize (surface pixels) from the
// box's top-left corner, the last row and column cut at the box's edges
// (their uv cut to match). A tile size below one pixel gives one tile.
std::vector<FilledBox> TiledParts(const Box& box, Vector2 tileSize);

// The box the picture fills when its aspect is kept: centred in the box.
Box PreserveAspect(const Box& box, Vector2 spriteSize);

}  // namespace tf
