#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Math.h"

namespace tf {

class Sprite;
class Texture;

// A rectangle on the drawing surface in pixels, origin at the top left,
// y downwards (the way the GPU side draws it).
struct Box {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    bool operator==(const Box&) const = default;
};

Box Intersect(const Box& a, const Box& b);

// What a picture comes from: a sprite, an engine texture, or nothing (a
// plain colour). uv (0, 0) is the picture's top-left corner.
struct DrawImage {
    const Sprite* sprite = nullptr;
    const Texture* texture = nullptr;
    bool empty() const { return !sprite && !texture; }
};

// One thing to draw, in drawing order. The UI and the immediate-mode pass
// are turned into these first, without any GPU or ImGui involvement, so the
// layout can be checked on its own; the UI renderer then hands them to
// ImGui draw lists.
struct DrawCmd {
    enum class Kind {
        Quad,  // box, textured with uv0..uv1 when image is set
        Fan,   // triangle fan: points[0] is the hub, then the rim in order
        Text,  // one run of text, its top-left corner at box.min
    };
    Kind kind = Kind::Quad;
    Box box;
    Vector2 uv0{0, 0};
    Vector2 uv1{1, 1};
    DrawImage image;
    std::vector<Vector2> points;  // Fan
    Color color = Color::white();
    Box clip;  // nothing outside it is drawn
    // Text
    std::string text;
    float fontSize = 16;  // pixels
    bool bold = false;
};

// Drawing commands with a clip rectangle that applies to what is added.
class DrawList {
public:
    explicit DrawList(Box surface = {}) : clip_(surface) {}

    void SetClip(Box clip) { clip_ = clip; }
    const Box& clip() const { return clip_; }

    void Quad(Box box, Color color, DrawImage image = {}, Vector2 uv0 = {0, 0},
              Vector2 uv1 = {1, 1});
    void Fan(std::vector<Vector2> points, Color color, DrawImage image = {}, Box uvBox = {});
    void Text(Vector2 topLeft, std::string text, float size, bool bold, Color color);
    // A filled circle (minimap dots) as a fan.
    void Circle(Vector2 centre, float radius, Color color, int segments = 24);

    std::vector<DrawCmd>& commands() { return commands_; }
    const std::vector<DrawCmd>& commands() const { return commands_; }

private:
    Box clip_;
    std::vector<DrawCmd> commands_;
};

}  // namespace tf
