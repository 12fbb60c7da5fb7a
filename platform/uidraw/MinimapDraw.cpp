/*
 * Paints round minimaps into a DrawList from back to front: rim, water, areas, grid lines, markers
 * and last the player's arrow, so the order of the calls decides what covers what. Map points come
 * from the MapController with length 1 at the map's edge and y upwards, and are flipped here
 * because surface y runs downwards. BuildFreeMinimaps finds maps without a RectTransform among the
 * engine's objects and hands each to DrawMinimap. Without a current engine, DrawMinimap still
 * draws the disc, the grid and the arrow.
 */
#include "uidraw/MinimapDraw.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "kits/MapArea.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "uidraw/UiLayout.h"

namespace tf {
namespace {

constexpr Color kMapWater{0.04f, 0.16f, 0.30f, 0.78f};
constexpr Color kMapRim{0.85f, 0.93f, 1.0f, 0.85f};
constexpr Color kMapGrid{0.55f, 0.75f, 0.95f, 0.25f};
constexpr Color kPlayerArrow{1.0f, 0.85f, 0.2f, 1.0f};

// A marker's sprite by name, loaded once; names that fail are not retried.
const Sprite* MarkerSprite(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    if (auto found = Sprite::Find(name)) {
        return found.Get();
    }
    // Remembers failed names across frames, so a missing sprite costs one load attempt and one
    // warning instead of one per frame. A sprite registered later under such a name is still
    // found, because the lookup above comes first.
    static std::set<std::string, std::less<>> failed;
    if (failed.count(name)) {
        return nullptr;
    }
    std::string error;
    auto loaded = Sprite::LoadAsset(name, error);
    if (!loaded) {
        failed.insert(name);
        Log::Warning("uidraw: minimap marker " + error);
    }
    return loaded.Get();
}

constexpr int kDiscSides = 48;

// A convex polygon cut to the disc of the map (the polygon of kDiscSides
// sides inside the rim circle): clipped against each side's half-plane.
std::vector<Vector2> ClipToDisc(std::vector<Vector2> polygon, Vector2 centre, float radius) {
    // Distance from the centre to the middle of a side, slightly less than the radius: about 99.79
    // for a radius of 100.
    const float reach = radius * std::cos(Mathf::PI / kDiscSides);
    for (int i = 0; i < kDiscSides && !polygon.empty(); ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / kDiscSides;
        Vector2 normal(std::cos(a), std::sin(a));
        // Signed distance to the current side: positive is outside, zero or less is kept.
        auto outside = [&](Vector2 p) { return glm::dot(p - centre, normal) - reach; };
        std::vector<Vector2> kept;
        // Walks the edges, the last one wrapping to the first point. Each inside start point is
        // kept, and a crossing point is added where an edge changes sides. With df = -2 and dt = 6
        // the crossing lies -2 / -8 = 0.25 of the way along; the divisor cannot be zero, as only
        // one of the two is above zero.
        for (size_t k = 0; k < polygon.size(); ++k) {
            Vector2 from = polygon[k], to = polygon[(k + 1) % polygon.size()];
            float df = outside(from), dt = outside(to);
            if (df <= 0) {
                kept.push_back(from);
            }
            if ((df <= 0) != (dt <= 0)) {
                kept.push_back(from + (to - from) * (df / (df - dt)));
            }
        }
        polygon = std::move(kept);
    }
    return polygon;
}

// The map's areas (land, reef, channels) under the markers, each cut to
// the map's disc.
void DrawAreas(const MapController& map, Engine& engine, Vector2 centre, float radius,
               DrawList& out) {
    for (const auto& go : engine.Objects()) {
        const MapArea* area = go->activeInHierarchy() ? go->GetComponent<MapArea>() : nullptr;
        if (!area || !area->isActiveAndEnabled()) {
            continue;
        }
        std::vector<Vector2> polygon;
        for (Vector3 corner : area->Corners()) {
            Vector2 p = map.MapPoint(corner);
            polygon.push_back(centre + Vector2(p.x, -p.y) * radius);
        }
        polygon = ClipToDisc(std::move(polygon), centre, radius);
        // An area wholly off the map is clipped away, and fewer than three points enclose nothing
        // to fill.
        if (polygon.size() < 3) {
            continue;
        }
        // The mean of the corners lies inside a convex polygon, so it can serve as the hub of the
        // fan.
        Vector2 hub{0, 0};
        for (Vector2 p : polygon) {
            hub += p;
        }
        hub /= static_cast<float>(polygon.size());
        polygon.insert(polygon.begin(), hub);
        // With the hub now at index 0, index 1 is the first rim point; repeating it at the end
        // closes the fan.
        polygon.push_back(polygon[1]);
        out.Fan(std::move(polygon), area->color);
    }
}

}  // namespace

// Points beyond the edge keep their direction but are pulled back to length 1, and the whole map
// is scaled to a circle smaller by the marker's radius. For the map point (3, 4), centre (100,
// 100), radius 50 and marker radius 10, the result is (124, 68). A marker larger than the map ends
// up at the centre.
Vector2 MinimapMarkerPosition(Vector2 mapPoint, Vector2 centre, float radius, float markerRadius) {
    float length = glm::length(mapPoint);
    if (length > 1) {
        mapPoint /= length;
    }
    float reach = std::max(radius - markerRadius, 0.f);
    return centre + Vector2(mapPoint.x, -mapPoint.y) * reach;
}

void DrawMinimap(const MapController& map, const Box& box, float scale, DrawList& out) {
    Vector2 centre = (box.min + box.max) * 0.5f;
    float radius = std::min(box.width(), box.height()) * 0.5f;
    if (radius <= 1) {
        return;
    }
    // The rim is 3% of the radius but at least 2 pixels. It shows as a ring because the water disc
    // drawn next is smaller by that width, and areas and markers use the same reduced radius to
    // stay off it.
    float rim = std::max(2.f, radius * 0.03f);
    out.Circle(centre, radius, kMapRim, 48);
    out.Circle(centre, radius - rim, kMapWater, kDiscSides);
    Engine* engine = Engine::TryCurrent();
    if (engine) {
        DrawAreas(map, *engine, centre, radius - rim, out);
    }
    float line = std::max(1.f, rim * 0.5f);
    out.Quad(
        {centre - Vector2(radius - rim, line * 0.5f), centre + Vector2(radius - rim, line * 0.5f)},
        kMapGrid);
    out.Quad(
        {centre - Vector2(line * 0.5f, radius - rim), centre + Vector2(line * 0.5f, radius - rim)},
        kMapGrid);

    if (Engine* e = engine) {
        for (const auto& go : e->Objects()) {
            if (!go->activeInHierarchy()) {
                continue;
            }
            const MapMarker* marker = go->GetComponent<MapMarker>();
            if (!marker || !marker->visibleOnMap()) {
                continue;
            }
            // The minimum of 1 applies in canvas units, before scaling to surface pixels.
            float size = std::max(marker->markerSize, 1.f) * scale;
            Vector2 at = MinimapMarkerPosition(map.MapPoint(go->transform().position()), centre,
                                               radius - rim, size * 0.5f);
            if (const Sprite* s = MarkerSprite(marker->markerSprite)) {
                Vector2 half(size * 0.5f, size * 0.5f);
                out.Quad({at - half, at + half}, marker->markerColor, {s, nullptr});
            } else {
                // Markers with no sprite name, or one that failed to load, appear as a plain dot.
                out.Circle(at, size * 0.5f, marker->markerColor, 16);
            }
        }
    }

    // The player: an arrow pointing where it heads (up when the map turns with it).
    float heading = 0;
    if (!map.rotateWithPlayer) {
        if (Transform* p = map.player()) {
            Vector3 f = p->forward();
            // Angle from +z towards +x. A player facing +x gets 90 degrees, and turn then takes
            // the tip from (0, -s) to (s, 0), pointing right on the map.
            heading = std::atan2(f.x, f.z);
        }
    }
    float s = std::max(radius * 0.12f, 4.f);
    auto turn = [heading](Vector2 v) {
        float c = std::cos(heading), n = std::sin(heading);
        // Clockwise on the screen (y down).
        return Vector2(v.x * c - v.y * n, v.x * n + v.y * c);
    };
    // The hub, then tip, right wing, tail notch, left wing and the tip again to close the fan. The
    // outline is concave at the notch, but each rim point can be reached straight from the hub, so
    // the triangles do not overlap.
    std::vector<Vector2> arrow{centre,
                               centre + turn({0, -s}),
                               centre + turn({0.75f * s, 0.8f * s}),
                               centre + turn({0, 0.35f * s}),
                               centre + turn({-0.75f * s, 0.8f * s}),
                               centre + turn({0, -s})};
    out.Fan(std::move(arrow), kPlayerArrow, {}, box);
}

// At scale 1 on a surface 1920 wide, the box runs from (1580, 40) to (1880, 340).
Box FreeMinimapBox(Vector2 surface) {
    CanvasMapping m = CanvasMapping::Reference(surface);
    float size = 300 * m.scale;
    float margin = 40 * m.scale;
    return {{surface.x - margin - size, margin}, {surface.x - margin, margin + size}};
}

void BuildFreeMinimaps(Vector2 surface, DrawList& out) {
    Engine* e = Engine::TryCurrent();
    if (!e) {
        return;
    }
    for (const auto& go : e->Objects()) {
        if (!go->activeInHierarchy() || go->GetComponent<RectTransform>()) {
            continue;
        }
        const MapController* map = go->GetComponent<MapController>();
        if (map && map->isActiveAndEnabled()) {
            DrawMinimap(*map, FreeMinimapBox(surface), CanvasMapping::Reference(surface).scale,
                        out);
        }
    }
}

}  // namespace tf
