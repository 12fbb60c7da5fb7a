#pragma once

#include <memory>

#include "render/Renderer.h"
#include "uidraw/DrawList.h"
#include "uidraw/TextLayout.h"

struct ImGuiContext;
struct ImFont;

namespace tf {

class Sprite;

// Draws the UI over the 3D view: the canvases, the minimap, the OnGUI
// commands and the help panel, through Dear ImGui draw lists (no ImGui
// windows or input; our own UI handles the pointer). It is a render overlay
// registered when the program starts, so it draws wherever the renderer
// draws the screen — the window, screenshots, render textures of the
// screen — and never without a GL context.
//
// Fonts: DejaVu Sans and DejaVu Sans Bold at 16, 24, 36, 48 and 72 pixels,
// Latin-1 plus the punctuation and symbols the game writes; a text is drawn
// from the nearest loaded size and scaled. Without the font files ImGui's
// own font stands in (and the log says so once).
class UiRenderer final : public RenderOverlay {
public:
    static UiRenderer& Instance();
    // Use Instance(): one ImGui context and one set of GPU objects serve
    // every surface.
    UiRenderer();
    ~UiRenderer() override;

    int Order() const override { return 100; }
    void Draw(int width, int height) override;

    // Builds this frame's commands for a surface without drawing them.
    void Build(int width, int height, DrawList& out);
    // Text widths with the loaded fonts (loads them on first use).
    const TextMeasure& measure();
    // The font a text of this pixel size is drawn from.
    ImFont* FontFor(float sizePx, bool bold);

    // Forgets the GPU side (font and sprite textures, the ImGui backend);
    // call while the GL context they were made in is still current, before
    // it is destroyed. The next Draw makes them again.
    static void ReleaseGl();

    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

private:
    struct Gpu;
    void EnsureImGui();
    bool EnsureGpu();
    void Emit(const DrawList& list);
    void* TextureFor(const DrawCmd& cmd);
    static bool Upload(const Sprite& sprite, unsigned& texture);

    ImGuiContext* imgui_ = nullptr;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<TextMeasure> measure_;
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace tf
