#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Asset.h"
#include "core/JsonPath.h"
#include "core/Math.h"

namespace tf {

// A picture that UI images show: a rectangle of a picture file in content,
// or pixels made in code (icons and bars generated at start-up).
//
// Sprites are named in scene files and resolved here: the name "icons/heart"
// reads content/sprites/icons/heart.json, a small description:
//   {"image": "sprites/icons/heart.png",   optional; no image: plain white
//    "size": [64, 64],                     or "rect": [x, y, width, height]
//    "pivot": [0.5, 0.5], "border": [left, bottom, right, top],
//    "pixelsPerUnit": 100}                 all optional
// A sprite is read once and kept. Sprites made in code are registered under
// their name and replace one of the same name (whose Refs then read null).
class Sprite : public Asset {
public:
    Rect rect{0, 0, 0, 0};       // the part of the picture shown, in its pixels
    Vector2 pivot{0.5f, 0.5f};   // normalised, in rect
    Vector4 border{0, 0, 0, 0};  // left, bottom, right, top: the fixed edges of a sliced image
    float pixelsPerUnit = 100;
    std::string image;  // picture file in content; empty for a plain or generated sprite
    // For sprites made in code: RGBA, 8 bits a channel, rect size, top row first.
    std::vector<uint8_t> pixels;

    Vector2 size() const { return {rect.width, rect.height}; }

    static Ref<Sprite> LoadAsset(std::string_view name, std::string& error);
    static Ref<Sprite> Find(std::string_view name);
    // A plain white sprite of the given size (tinted by the image's colour).
    static Sprite& Create(std::string name, int width, int height);
    static Sprite& Register(std::unique_ptr<Sprite> sprite);
    static void Unregister(std::string_view name);
    static void ClearRegistry();
    // Reads a sprite description; throws LoadError naming the JSON path.
    static std::unique_ptr<Sprite> FromJson(const Json& doc, std::string name,
                                            const JsonPath& path = {});
};

}  // namespace tf
