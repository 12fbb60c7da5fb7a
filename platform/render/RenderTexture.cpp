/*
 * Manages the GL objects behind an off-screen target, which are made on the first Create rather
 * than in the constructor. The context generation stored with them tells Create when to rebuild
 * and Release when deleting is allowed. LoadAsset finds targets by name or makes one from a size,
 * without touching GL.
 */
#include "render/RenderTexture.h"

#include "core/EngineStatics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "core/AssetRegistry.h"
#include "core/Log.h"
#include "render/GlContext.h"

namespace tf {

// Sizes below 1 are raised to 1, so a zero or negative request still gives a valid texture size.
RenderTexture::RenderTexture(int w, int h, int depthBits) : depthBits_(depthBits) {
    width = std::max(w, 1);
    height = std::max(h, 1);
}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::Create() {
    if (framebuffer_ && glGeneration_ == GlContext::Generation()) {
        return true;
    }
    framebuffer_ = colorTexture_ = depthBuffer_ = 0;  // any were another context's
    // A picture is wanted: a run without a window gets an off-screen context.
    if (!GlContext::Available() && !GlContext::EnsureOffscreen().empty()) {
        return false;
    }
    // Read after the off-screen context may have been made, so the objects are stamped with the
    // context that really holds them.
    glGeneration_ = GlContext::Generation();
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    // With zero or fewer depth bits there is no depth attachment; 1 to 16 ask for a 16-bit buffer,
    // and anything higher for 24.
    if (depthBits_ > 0) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              depthBits_ > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                              height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Framebuffer 0 is left bound whether or not this succeeds, so a caller must bind its target
    // after calling Create, not before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("render: render texture " + std::to_string(width) + "x" +
                     std::to_string(height) + " is incomplete (status " + std::to_string(status) +
                     ")");
        Release();
        return false;
    }
    return true;
}

void RenderTexture::Release() {
    // GL names mean something only in their own context: after a context change the same numbers
    // could belong to other objects, so they are just forgotten.
    if (GlContext::Available() && glGeneration_ == GlContext::Generation()) {
        if (framebuffer_) {
            glDeleteFramebuffers(1, &framebuffer_);
        }
        if (colorTexture_) {
            glDeleteTextures(1, &colorTexture_);
        }
        if (depthBuffer_) {
            glDeleteRenderbuffers(1, &depthBuffer_);
        }
    }
    framebuffer_ = colorTexture_ = depthBuffer_ = 0;
}

Ref<RenderTexture> RenderTexture::LoadAsset(std::string_view name, std::string& error) {
    if (auto found = AssetRegistry<RenderTexture>::Find(name)) {
        return found;
    }
    // "256x128" makes a target of that size under that name.
    int w = 0, h = 0;
    // Catches anything after the size: "256x128" converts two values and passes, while "256x128a"
    // converts three and is refused.
    char tail = 0;
    std::string n(name);
    if (std::sscanf(n.c_str(), "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= 8192 &&
        h <= 8192) {
        auto rt = std::make_unique<RenderTexture>(w, h);
        rt->name = n;
        return Register(std::move(rt));
    }
    error = "render: no render texture \"" + n + "\" (register one, or name a size like 256x256)";
    return nullptr;
}

RenderTexture& RenderTexture::Register(std::unique_ptr<RenderTexture> texture) {
    return AssetRegistry<RenderTexture>::Register(std::move(texture));
}

}  // namespace tf

TF_ENGINE_STATIC(tf::RenderTexture::active)
