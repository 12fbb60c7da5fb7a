#include "uidraw/MinimapDraw.h"

#include <cmath>
#include <set>
#include <string>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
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

}  // namespace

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
    float rim = std::max(2.f, radius * 0.03f);
    out.Circle(centre, radius, kMapRim, 48);
    out.Circle(centre, radius - rim, kMapWater, 48);
    float line = std::max(1.f, rim * 0.5f);
    out.Quad(
        {centre - Vector2(radius - rim, line * 0.5f), centre + Vector2(radius - rim, line * 0.5f)},
        kMapGrid);
    out.Quad(
        {centre - Vector2(line * 0.5f, radius - rim), centre + Vector2(line * 0.5f, radius - rim)},
        kMapGrid);

    if (Engine* e = Engine::TryCurrent()) {
        for (const auto& go : e->Objects()) {
            if (!go->activeInHierarchy()) {
                continue;
            }
            const MapMarker* marker = go->GetComponent<MapMarker>();
            if (!marker || !marker->visibleOnMap()) {
                continue;
            }
            float size = std::max(marker->markerSize, 1.f) * scale;
            Vector2 at = MinimapMarkerPosition(map.MapPoint(go->transform().position()), centre,
                                               radius - rim, size * 0.5f);
            if (const Sprite* s = MarkerSprite(marker->markerSprite)) {
                Vector2 half(size * 0.5f, size * 0.5f);
                out.Quad({at - half, at + half}, marker->markerColor, {s, nullptr});
            } else {
                out.Circle(at, size * 0.5f, marker->markerColor, 16);
            }
        }
    }

    // The player: an arrow pointing where it heads (up when the map turns with it).
    float heading = 0;
    if (!map.rotateWithPlayer) {
        if (Transform* p = map.player()) {
            Vector3 f = p->forward();
            heading = std::atan2(f.x, f.z);
        }
    }
    float s = std::max(radius * 0.12f, 4.f);
    auto turn = [heading](Vector2 v) {
        float c = std::cos(heading), n = std::sin(heading);
        // Clockwise on the screen (y down).
        return Vector2(v.x * c - v.y * n, v.x * n + v.y * c);
    };
    std::vector<Vector2> arrow{centre,
                               centre + turn({0, -s}),
                               centre + turn({0.75f * s, 0.8f * s}),
                               centre + turn({0, 0.35f * s}),
                               centre + turn({-0.75f * s, 0.8f * s}),
                               centre + turn({0, -s})};
    out.Fan(std::move(arrow), kPlayerArrow, {}, box);
}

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
