#pragma once

#include <string>

#include "core/Object.h"

namespace tf {

// Loaded content that scene fields name by a string: clips, sounds, sprites,
// textures. Each asset type keeps its own registry and offers
// static Ref<T> LoadAsset(std::string_view name, std::string& error).
class Asset : public Object {
public:
    std::string name;
    std::string DisplayName() const override { return name; }
};

// Pixels to draw: sprites, render targets, generated images. The renderer
// keeps the GPU side; the engine keeps the size and, for CPU images, the pixels.
class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
};

}  // namespace tf
