#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Asset.h"
#include "core/Object.h"

namespace tf {

// An off-screen picture cameras draw into: a framebuffer with a colour
// texture and a depth renderbuffer.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int depthBits() const { return depthBits_; }
    // Makes the framebuffer (once). Without a GL context it first tries to
    // make the off-screen one; false when that fails or the driver refuses.
    bool Create();
    void Release();
    bool IsCreated() const { return framebuffer_ != 0; }

    unsigned glFramebuffer() const { return framebuffer_; }
    unsigned glColorTexture() const { return colorTexture_; }

    // Targets named in scene files: a registered one, or "<w>x<h>" (for
    // example "256x256"), made and registered on first use.
    static Ref<RenderTexture> LoadAsset(std::string_view name, std::string& error);
    static RenderTexture& Register(std::unique_ptr<RenderTexture> texture);

    // Where reads (Texture2D::ReadPixels) and draws go; null: the screen.
    static inline Ref<RenderTexture> active;

private:
    int depthBits_;
    unsigned framebuffer_ = 0;
    unsigned colorTexture_ = 0;
    unsigned depthBuffer_ = 0;
    uint64_t glGeneration_ = 0;  // the context the GL objects belong to
};

}  // namespace tf
