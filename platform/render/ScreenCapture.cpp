/*
 * Draws the screen into a temporary render texture and reads it back into a new image, then
 * restores the earlier target.
 */
#include "render/ScreenCapture.h"

#include <epoxy/gl.h>

#include "core/Gui.h"
#include "render/GlContext.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"

namespace tf {

std::unique_ptr<Texture2D> CaptureScreen(std::string& error) {
    if (std::string why = GlContext::EnsureOffscreen(); !why.empty()) {
        error = why;
        return nullptr;
    }
    // At least one pixel each way, since a target needs a size.
    const int w = std::max(Screen::width, 1), h = std::max(Screen::height, 1);
    RenderTexture target(w, h, 24);
    if (!target.Create()) {
        error = "render: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                " render target for the picture";
        return nullptr;
    }
    Ref<RenderTexture> previous = RenderTexture::active;
    // ReadPixels reads from the active target, so this must hold until the picture is copied.
    RenderTexture::active = &target;
    glBindFramebuffer(GL_FRAMEBUFFER, target.glFramebuffer());
    Renderer::DrawScreen(w, h);
    auto image = std::make_unique<Texture2D>(w, h, TextureFormat::RGB24);
    image->ReadPixels(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
    // target is a local, so active must stop referring to it before the return.
    RenderTexture::active = previous;
    glBindFramebuffer(GL_FRAMEBUFFER,
                      previous ? previous->glFramebuffer() : GlContext::ScreenFramebuffer());
    return image;
}

}  // namespace tf
