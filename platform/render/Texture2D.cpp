/*
 * Keeps an image as bytes in memory, top row first, and mirrors it into a GL texture when needed.
 * Pixel coordinates count from the bottom, so access, read-back and upload all flip rows. Edits
 * touch the bytes alone until Apply sends them to GL. The GL name is tied to a context generation
 * and made again after a change of context.
 */
#include "render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "core/AssetRegistry.h"
#include "core/Log.h"
#include "render/GlContext.h"
#include "render/RenderTexture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tf {
namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// The PNG writer hands over its output through this callback; appending keeps it right even if it
// comes in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Negative sizes become 0, which gives an empty image. The pixels start black.
Texture2D::Texture2D(int w, int h, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(static_cast<size_t>(width) * height * channels(), 0);
    if (format_ == TextureFormat::RGBA32) {
        // Alpha is every fourth byte from index 3; setting it makes a new image opaque.
        for (size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
    }
}

Texture2D::~Texture2D() {
    // A name from another context is left alone, since it could belong to something else there.
    if (glTexture_ && GlContext::Available() && glGeneration_ == GlContext::Generation()) {
        glDeleteTextures(1, &glTexture_);
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width == 0 || height == 0) {
        return Color::clear();
    }
    // Reads outside the image return the nearest edge pixel, whereas SetPixel ignores writes
    // outside it.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // In an 8 x 4 RGB image, pixel (2, 0) is in stored row 3, at byte (3 * 8 + 2) * 3 = 78.
    size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * channels();
    Color c{pixels[i] / 255.f, pixels[i + 1] / 255.f, pixels[i + 2] / 255.f, 1};
    if (channels() == 4) {
        c.a = pixels[i + 3] / 255.f;
    }
    return c;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * channels();
    pixels[i] = ToByte(c.r);
    pixels[i + 1] = ToByte(c.g);
    pixels[i + 2] = ToByte(c.b);
    if (channels() == 4) {
        pixels[i + 3] = ToByte(c.a);
    }
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    if (!GlContext::Available()) {
        GlContext::NoteSkipped();
        return;
    }
    int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    // Trims the copy to the room left: 80 columns placed at x = 30 in a width of 100 become 70. A
    // negative destination copies nothing.
    int w = std::min(static_cast<int>(source.width), width - destX);
    int h = std::min(static_cast<int>(source.height), height - destY);
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) {
        return;
    }
    GLuint fb = RenderTexture::active ? RenderTexture::active->glFramebuffer()
                                      : GlContext::ScreenFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // Rows are packed without padding, as the buffer's size assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(sx, sy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows come bottom row first; ours are stored top row first.
    const int ch = channels();
    for (int row = 0; row < h; ++row) {
        int y = destY + row;  // from the bottom
        uint8_t* dst = &pixels[(static_cast<size_t>(height - 1 - y) * width + destX) * ch];
        const uint8_t* src = &rgba[static_cast<size_t>(row) * w * 4];
        for (int x = 0; x < w; ++x) {
            // GL always delivers four bytes per pixel here; an RGB image takes the first three and
            // drops alpha.
            std::copy_n(src + x * 4, ch, dst + x * ch);
        }
    }
}

// Needed after changing pixels that were already uploaded, because GlTextureForDrawing does not
// notice edits.
void Texture2D::Apply() {
    if (!GlContext::Available()) {
        return;
    }
    Upload();
}

unsigned Texture2D::GlTextureForDrawing() const {
    if (!GlContext::Available()) {
        return 0;
    }
    // Uploads on first use and again when the context has changed; otherwise the existing texture
    // is returned as it is.
    if (!glTexture_ || glGeneration_ != GlContext::Generation()) {
        Upload();
    }
    return glTexture_;
}

void Texture2D::Upload() const {
    if (glGeneration_ != GlContext::Generation()) {
        // Forgotten rather than deleted, so that a new name is made below.
        glTexture_ = 0;  // made under a context that is no longer current
    }
    if (!glTexture_) {
        glGenTextures(1, &glTexture_);
        glGeneration_ = GlContext::Generation();
    }
    glBindTexture(GL_TEXTURE_2D, glTexture_);
    // Our rows run top first, GL's bottom first: flip on the way up so that
    // uv (0, 0) samples the bottom left as everywhere else.
    const int ch = channels();
    std::vector<uint8_t> flipped(pixels.size());
    size_t rowBytes = static_cast<size_t>(width) * ch;
    for (int y = 0; y < height; ++y) {
        std::copy_n(&pixels[static_cast<size_t>(y) * rowBytes], rowBytes,
                    &flipped[static_cast<size_t>(height - 1 - y) * rowBytes]);
    }
    // The default alignment of 4 would expect padded rows: three RGB pixels take 9 bytes, but GL
    // would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum fmt = ch == 3 ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, ch == 3 ? GL_RGB8 : GL_RGBA8, width, height, 0, fmt,
                 GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The mipmaps are built from the level just uploaded, so this has to follow glTexImage2D.
    if (mipChain_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Rows are already stored top first, as PNG wants them, so no flip is needed. An image without
// pixels gives an empty result.
std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (width == 0 || height == 0) {
        return out;
    }
    stbi_write_png_to_func(AppendBytes, &out, width, height, channels(), pixels.data(),
                           width * channels());
    return out;
}

Texture2D& Texture2D::Register(std::unique_ptr<Texture2D> texture) {
    return AssetRegistry<Texture2D>::Register(std::move(texture));
}

Ref<Texture2D> Texture2D::Find(std::string_view name) {
    return AssetRegistry<Texture2D>::Find(name);
}

}  // namespace tf
