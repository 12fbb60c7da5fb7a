/*
 * Produces the bytes a sprite shows, either by copying pixels made in code or by reading, decoding
 * and cropping the picture it names.
 */
#include "uidraw/SpriteImage.h"

#include <stb_image.h>

#include <cmath>
#include <memory>

#include "core/Content.h"
#include "ui/Sprite.h"

namespace tf {

bool SpritePixels(const Sprite& sprite, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (sprite.image.empty()) {
        // The result is false while such a sprite has no pixels yet.
        out = sprite.pixels;
        return !out.empty();
    }
    auto bytes = Content::ReadText(sprite.image, &error);
    if (!bytes) {
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the byte offsets below rely on. The
    // deleter frees the picture on every return path.
    std::unique_ptr<stbi_uc, void (*)(void*)> picture(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                              static_cast<int>(bytes->size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!picture) {
        error =
            sprite.image + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return false;
    }
    int x0 = static_cast<int>(std::lround(sprite.rect.x));
    int y0 = static_cast<int>(std::lround(sprite.rect.y));
    int rw = static_cast<int>(std::lround(sprite.rect.width));
    int rh = static_cast<int>(std::lround(sprite.rect.height));
    // Must pass before the copy, as it keeps every source row inside the picture.
    if (rw <= 0 || rh <= 0 || x0 < 0 || y0 < 0 || x0 + rw > w || y0 + rh > h) {
        error = sprite.image + ": the sprite's rectangle lies outside the " + std::to_string(w) +
                "x" + std::to_string(h) + " picture";
        return false;
    }
    out.resize(static_cast<size_t>(rw) * static_cast<size_t>(rh) * 4);
    // Row r of the sprite (from its top) is picture row h - (y0 + rh) + r.
    for (int r = 0; r < rh; ++r) {
        // With h = 100, y0 = 10 and rh = 20, the sprite's rows 0 to 19 come from picture rows 70
        // to 89.
        const stbi_uc* src = picture.get() + (static_cast<size_t>(h - (y0 + rh) + r) * w + x0) * 4;
        std::copy(src, src + static_cast<size_t>(rw) * 4,
                  out.begin() + static_cast<size_t>(r) * rw * 4);
    }
    return true;
}

}  // namespace tf
