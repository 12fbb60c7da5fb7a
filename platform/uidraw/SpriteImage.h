#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tf {

class Sprite;

// The RGBA pixels (top row first) a sprite shows: its own pixels when it was
// made in code, else its rectangle of the picture file it names in content
// (PNG, JPEG...; the rectangle counts from the picture's bottom-left
// corner). False with the reason in error when the file is missing or
// unreadable, or the rectangle lies outside the picture.
bool SpritePixels(const Sprite& sprite, std::vector<uint8_t>& out, std::string& error);

}  // namespace tf
