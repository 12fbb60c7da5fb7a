#pragma once

#include <vector>

#include "core/Gui.h"
#include "core/Math.h"
#include "uidraw/DrawList.h"
#include "uidraw/TextLayout.h"
#include "uidraw/UiLayout.h"

namespace tf {

class Canvas;
class GameObject;
class Image;
class Text;

// Where a canvas's rectangles land on the surface: straight through the
// canvas mapping for screen-space canvases, through the drawing camera for
// world-space ones (health bars over creatures).
class CanvasPlacer {
public:
    CanvasPlacer(const Canvas& canvas, Vector2 surface);
    // False when the rectangle does not show (a world canvas behind the camera).
    bool Place(const Rect& canvasRect, Box& out) const;
    // Surface pixels per canvas unit, for text and borders.
    float ScaleFor(const Rect& canvasRect, const Box& placed) const;
    const CanvasMapping& mapping() const { return mapping_; }
    bool world() const { return world_; }

private:
    CanvasMapping mapping_;
    bool world_ = false;
    const Canvas* canvas_;
    Vector2 surface_;
};

// Turns the UI state into drawing commands for a surface of the given size
// (pixels): world-space canvases first, then minimaps without a panel of
// their own, then the screen-space canvases, each set back to front, each
// graphic after its parent and earlier siblings, clipped by the masks above
// it and faded by its canvas groups; the frame's OnGUI commands on top.
class UiDrawBuilder {
public:
    UiDrawBuilder(Vector2 surface, const TextMeasure& measure);

    void BuildAll(DrawList& out);
    void BuildCanvas(Canvas& canvas, DrawList& out);
    // OnGUI commands are in screen pixels (origin top left); they are
    // stretched when the surface is not the screen's size.
    void BuildGui(const std::vector<GuiCommand>& commands, DrawList& out);

    void DrawImage(const Image& image, const Box& box, float scale, Color color,
                   DrawList& out) const;
    void DrawText(const Text& text, const Box& box, float scale, Color color, DrawList& out,
                  bool caret) const;

    Vector2 surface() const { return surface_; }

private:
    void Visit(GameObject& go, const CanvasPlacer& placer, const Box& clip, DrawList& out);

    Vector2 surface_;
    const TextMeasure& measure_;
};

// Options for laying out a Text component's string.
TextBoxOptions TextOptionsFor(const Text& text, float scale);

}  // namespace tf
