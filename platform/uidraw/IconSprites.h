#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tf {

class Sprite;

// The game's vector icons, drawn into sprite pixels when the program starts
// and registered under their names for scenes and code to use:
//   star, star_empty (outline), lock, coin, hand (pointing up),
//   arrow_left, arrow_right, arrow_up, close (x), play, pause, heart, shark
//   (a silhouette seen from the side), ui/round_rect (a rounded panel with a
//   24-pixel border for sliced images) and ui/circle.
// Icons are 96x96 pixels (ui/round_rect 64x64), drawn in their own colours
// (white icons take the image's colour), edges smoothed by 4x4 samples.
//
// They are registered when the program starts, so scenes can name them;
// their pixels are drawn the first time the UI renderer shows one
// (FillPixels), so programs that never draw do not pay for them.
class IconSprites {
public:
    static std::span<const std::string_view> Names();
    // Draws and registers every icon with its pixels (again, replacing
    // earlier ones).
    static void RegisterAll();
    // Draws the pixels of an icon registered without them. False for any
    // other sprite, which is left alone.
    static bool FillPixels(Sprite& sprite);
    // The RGBA pixels (top row first) of one icon, or empty for an unknown name.
    static std::vector<uint8_t> Draw(std::string_view name, int& width, int& height);
};

}  // namespace tf
