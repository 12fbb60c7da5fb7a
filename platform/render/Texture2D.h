#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Asset.h"
#include "core/Math.h"

namespace tf {

enum class TextureFormat { RGB24, RGBA32 };

// An image in memory, optionally uploaded to the GPU. Rows are stored top
// row first; GetPixel/SetPixel count y from the bottom row.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    int channels() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

    std::vector<uint8_t> pixels;  // width * height * channels(), top row first

    Color GetPixel(int x, int y) const;  // out-of-range coordinates clamp
    void SetPixel(int x, int y, Color c);
    // Copies the source rectangle (origin bottom left) of the active render
    // target (RenderTexture::active, or the screen when null) to destX, destY
    // (from the bottom left) of this image. Without a GL context it leaves
    // the pixels as they are and logs why once.
    void ReadPixels(Rect source, int destX, int destY);
    // Uploads the pixels to the GPU when a context exists.
    void Apply();
    std::vector<uint8_t> EncodeToPNG() const;

    // The GL texture name after Apply (0 before, or without a context).
    unsigned glTexture() const { return glTexture_; }
    // The GL texture to draw with, uploading the pixels the first time
    // (0 without a context). Later pixel changes need Apply.
    unsigned GlTextureForDrawing() const;

    // Images registered by name for scenes to use.
    static Texture2D& Register(std::unique_ptr<Texture2D> texture);
    static Ref<Texture2D> Find(std::string_view name);

private:
    void Upload() const;

    TextureFormat format_;
    bool mipChain_;
    mutable unsigned glTexture_ = 0;
    mutable uint64_t glGeneration_ = 0;  // the context glTexture_ belongs to
};

}  // namespace tf
