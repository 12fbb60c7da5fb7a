#include "render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "core/Core.h"
#include "render/Camera.h"
#include "render/GlContext.h"
#include "render/RenderTexture.h"
#include "render/SceneDraw.h"

namespace tf {
namespace {

std::vector<RenderOverlay*>& Overlays() {
    static std::vector<RenderOverlay*> overlays;
    return overlays;
}

RenderStats gLastFrame;

// The framebuffer a draw to "the screen" goes to right now: the active
// render target, else the window or the off-screen stand-in.
unsigned ScreenTarget() {
    return RenderTexture::active && RenderTexture::active->Create()
               ? RenderTexture::active->glFramebuffer()
               : GlContext::ScreenFramebuffer();
}

void DrawOverlays(int width, int height) {
    // Sorted on a copy: an overlay may add or remove overlays as it draws.
    std::vector<RenderOverlay*> overlays = Overlays();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](RenderOverlay* a, RenderOverlay* b) { return a->Order() < b->Order(); });
    for (RenderOverlay* o : overlays) {
        auto& live = Overlays();
        if (std::find(live.begin(), live.end(), o) == live.end()) {
            continue;
        }
        glViewport(0, 0, width, height);
        o->Draw(width, height);
    }
}

}  // namespace

RenderOverlay::~RenderOverlay() {
    Renderer::RemoveOverlay(this);
}

void Renderer::AddOverlay(RenderOverlay* overlay) {
    auto& v = Overlays();
    if (overlay && std::find(v.begin(), v.end(), overlay) == v.end()) {
        v.push_back(overlay);
    }
}

void Renderer::RemoveOverlay(RenderOverlay* overlay) {
    auto& v = Overlays();
    v.erase(std::remove(v.begin(), v.end(), overlay), v.end());
}

const RenderStats& Renderer::lastFrame() {
    return gLastFrame;
}

void Renderer::Render() {
    if (!GlContext::Available()) {
        GlContext::NoteSkipped();
        return;
    }
    if (!drawEveryFrame) {
        return;
    }
    // Cameras that draw into textures first, so the screen can show them.
    // Copied: drawing a camera may run code that enables or disables cameras.
    std::vector<Camera*> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    for (Camera* c : cameras) {
        if (c->targetTexture) {
            DrawCamera(*c);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GlContext::ScreenFramebuffer());
    DrawScreen(Screen::width, Screen::height);
}

void Renderer::DrawScreen(int width, int height) {
    if (!GlContext::Available()) {
        GlContext::NoteSkipped();
        return;
    }
    SceneDraw* draw = SceneDraw::Get();
    RenderStats stats;
    Camera* camera = Camera::Drawing();
    if (draw && camera) {
        draw->DrawView(*camera, width, height, stats);
        if (showPhysicsDebug) {
            draw->DrawPhysicsDebug(*camera, stats);
        }
    } else {
        // Nothing looks at the world: a black screen under the overlays.
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gLastFrame = stats;
    DrawOverlays(width, height);
}

void Renderer::DrawCamera(Camera& camera) {
    if (!GlContext::Available()) {
        GlContext::NoteSkipped();
        return;
    }
    SceneDraw* draw = SceneDraw::Get();
    if (!draw) {
        return;
    }
    int width = 0, height = 0;
    if (RenderTexture* target = camera.targetTexture.Get()) {
        if (!target->Create()) {
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target->glFramebuffer());
        width = target->width;
        height = target->height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, ScreenTarget());
        width = camera.pixelWidth();
        height = camera.pixelHeight();
    }
    RenderStats stats;
    draw->DrawView(camera, width, height, stats);
    gLastFrame = stats;
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenTarget());
}

}  // namespace tf
