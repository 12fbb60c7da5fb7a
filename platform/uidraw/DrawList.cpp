/*
 * Records quads, fans and text runs as commands in call order. Each is stamped with the clip in
 * force when it was added, so a later SetClip leaves earlier commands alone. Input that would show
 * nothing, such as an empty box, an empty text or a fully transparent colour, adds no command.
 */
#include "uidraw/DrawList.h"

#include <algorithm>
#include <cmath>

namespace tf {

Box Intersect(const Box& a, const Box& b) {
    Box r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
          {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    // Boxes that do not overlap leave max below min, and this collapses them to an empty box. For
    // x ranges 0..10 and 20..30, min is 20 and max is raised from 10 to 20.
    r.max = glm::max(r.max, r.min);
    return r;
}

void DrawList::Quad(Box box, Color color, DrawImage image, Vector2 uv0, Vector2 uv1) {
    if (box.empty() || color.a <= 0) {
        return;
    }
    DrawCmd& c = commands_.emplace_back();
    c.kind = DrawCmd::Kind::Quad;
    c.box = box;
    c.color = color;
    c.image = image;
    c.uv0 = uv0;
    c.uv1 = uv1;
    c.clip = clip_;
}

void DrawList::Fan(std::vector<Vector2> points, Color color, DrawImage image, Box uvBox) {
    if (points.size() < 3 || color.a <= 0) {
        return;
    }
    DrawCmd& c = commands_.emplace_back();
    c.kind = DrawCmd::Kind::Fan;
    c.points = std::move(points);
    c.color = color;
    c.image = image;
    // The box the uv run over: the picture spans it from uv0 to uv1.
    c.box = uvBox;
    c.clip = clip_;
}

void DrawList::Text(Vector2 topLeft, std::string text, float size, bool bold, Color color) {
    if (text.empty() || color.a <= 0 || size <= 0) {
        return;
    }
    DrawCmd& c = commands_.emplace_back();
    c.kind = DrawCmd::Kind::Text;
    c.box = {topLeft, topLeft};
    c.text = std::move(text);
    c.fontSize = size;
    c.bold = bold;
    c.color = color;
    c.clip = clip_;
}

void DrawList::Circle(Vector2 centre, float radius, Color color, int segments) {
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(segments) + 2);
    points.push_back(centre);
    // Runs up to and including segments, repeating the first rim point to close the circle: 24
    // segments give 25 rim points and the hub.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(centre + radius * Vector2(std::cos(a), std::sin(a)));
    }
    Fan(std::move(points), color, {},
        {centre - Vector2(radius, radius), centre + Vector2(radius, radius)});
}

}  // namespace tf
