/*
 * Turns each frame's UI into a list of draw commands and renders it with ImGui's background draw
 * list and OpenGL backend. Draw builds the list first, then makes the ImGui context current, then
 * the GPU objects, then starts an ImGui frame; each step needs the one before it. Emit translates
 * the commands one by one, asking TextureFor for pictures and FontFor for fonts. Text measuring
 * picks its font through FontFor too, so layout and drawing agree on widths. The context and fonts
 * live apart from the GL objects, which can be dropped and made again without loading the fonts
 * anew.
 */
#include "uidraw/UiRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <filesystem>
#include <unordered_map>

#include "core/Log.h"
#include "core/Time.h"
#include "render/GlContext.h"
#include "render/RenderTexture.h"
#include "render/Texture2D.h"
#include "ui/Sprite.h"
#include "uidraw/HelpOverlay.h"
#include "uidraw/IconSprites.h"
#include "uidraw/ImGuiFrame.h"
#include "uidraw/SpriteImage.h"
#include "uidraw/UiDrawBuilder.h"

namespace tf {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Keep these ascending: FontFor takes the first size that is large enough and treats the last one
// as the largest.
constexpr std::array<float, 5> kFontSizes{16, 24, 36, 48, 72};

// Latin-1, the punctuation block (dashes, quotes, bullet, ellipsis), the euro
// and trade marks, arrows, the play triangle, stars and check marks.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC,
                                    0x20AC, 0x2122, 0x2122, 0x2190, 0x2193, 0x25B6, 0x25B6,
                                    0x25C0, 0x25C0, 0x2605, 0x2606, 0x2713, 0x2717, 0};

// Channels are clamped before packing, so an overbright value cannot spill into its neighbour.
// Half intensity gives 127.5, which rounds to 128.
ImU32 ToImColor(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 Im(Vector2 v) {
    return {v.x, v.y};
}

// A GL name of 0 becomes a null id, which Emit takes to mean "no picture".
ImTextureID TextureId(unsigned name) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name));
}

class ImGuiMeasure final : public TextMeasure {
public:
    explicit ImGuiMeasure(UiRenderer& owner) : owner_(owner) {}
    float Width(std::string_view text, float sizePx, bool bold) const override {
        ImFont* font = owner_.FontFor(sizePx, bold);
        if (!font || text.empty()) {
            return 0;
        }
        // With no width limit and no wrapping, only line breaks in the text split it. The width is
        // scaled to sizePx, not left at the loaded font's own size.
        return font->CalcTextSizeA(sizePx, FLT_MAX, 0.f, text.data(), text.data() + text.size()).x;
    }

private:
    UiRenderer& owner_;
};

}  // namespace

// Pairs of loaded pixel size and font, in ascending size. The fonts belong to the ImGui context's
// atlas, so these pointers are not freed here.
struct UiRenderer::Fonts {
    std::vector<std::pair<float, ImFont*>> regular;
    std::vector<std::pair<float, ImFont*>> bold;
};

// What lives in one GL context: the ImGui backend's objects and a texture
// per sprite shown.
struct UiRenderer::Gpu {
    SDL_GLContext context = nullptr;
    struct SpriteTexture {
        // Tells whether the sprite still exists: Draw frees the texture once this reference reads
        // empty.
        Ref<Sprite> sprite;
        GLuint texture = 0;
        std::string image;
        // Kept only to compare with the sprite's current pixel buffer, not to read pixels through.
        const uint8_t* data = nullptr;
        size_t bytes = 0;
        bool ok = false;  // false: drawn as a plain colour
    };
    std::unordered_map<const Sprite*, SpriteTexture> sprites;
};

UiRenderer& UiRenderer::Instance() {
    // Never destroyed: overlays are drawn until the last frame, and nothing
    // of it may run (GL code, the renderer's overlay list) while the program
    // exits.
    static UiRenderer* instance = std::make_unique<UiRenderer>().release();
    return *instance;
}

// The constructor touches neither ImGui nor GL, because the overlay registration below runs it
// during static initialisation, before main. The measure only stores the reference here.
UiRenderer::UiRenderer() : measure_(std::make_unique<ImGuiMeasure>(*this)) {}

// Defined here because the unique_ptr members need Gpu and Fonts to be complete types.
UiRenderer::~UiRenderer() = default;

// The first call creates the context and loads the fonts; later calls only make the context
// current. No GL is needed, so text can be measured before anything is drawn.
void UiRenderer::EnsureImGui() {
    if (imgui_) {
        ImGui::SetCurrentContext(imgui_);
        return;
    }
    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    fonts_ = std::make_unique<Fonts>();
    auto load = [&io](const std::string& file, float size) -> ImFont* {
        ImFontConfig cfg;
        // Large glyphs look smooth enough with one sample, which keeps the atlas small: 24 pixels
        // gets two, 48 gets one.
        cfg.OversampleH = size >= 36 ? 1 : 2;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        // ImGui keeps the pointer to the glyph ranges until the atlas is built, so they must not
        // be a local array.
        return io.Fonts->AddFontFromFileTTF(file.c_str(), size, &cfg, kGlyphRanges);
    };
    std::string regular = std::string(kFontDir) + "DejaVuSans.ttf";
    std::string bold = std::string(kFontDir) + "DejaVuSans-Bold.ttf";
    // With an error code, a check that fails counts as a missing file instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(regular, ec)) {
        for (float size : kFontSizes) {
            fonts_->regular.emplace_back(size, load(regular, size));
        }
        if (std::filesystem::exists(bold, ec)) {
            for (float size : kFontSizes) {
                fonts_->bold.emplace_back(size, load(bold, size));
            }
        } else {
            Log::Warning("uidraw: no font file " + bold + ", bold text is drawn regular");
        }
    } else {
        Log::Warning("uidraw: no font file " + regular + ", using ImGui's default font");
        fonts_->regular.emplace_back(13.f, io.Fonts->AddFontDefault());
    }
    // Both lists then share the same fonts, so bold requests still find one.
    if (fonts_->bold.empty()) {
        fonts_->bold = fonts_->regular;
    }
    // Glyph widths exist only after this, and measuring may come before the GL backend has
    // started.
    io.Fonts->Build();
}

ImFont* UiRenderer::FontFor(float sizePx, bool bold) {
    EnsureImGui();
    const auto& set = bold ? fonts_->bold : fonts_->regular;
    if (set.empty()) {
        return nullptr;
    }
    // The smallest size that does not have to be enlarged much, else the largest.
    for (const auto& [size, font] : set) {
        // A text of 17 pixels needs at least 15.3 and gets the 16 font; 20 needs 18 and gets 24;
        // 100 needs 90, which no size reaches, so it gets 72.
        if (size >= sizePx * 0.9f) {
            return font;
        }
    }
    return set.back().second;
}

const TextMeasure& UiRenderer::measure() {
    return *measure_;  // the fonts load with the first text measured
}

// Returns true only when gpu_ belongs to the current GL context. The ImGui context must already be
// current, since the backend stores its state there.
bool UiRenderer::EnsureGpu() {
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (gpu_ && gpu_->context == current) {
        return true;
    }
    if (gpu_) {
        // The context the backend was made in is gone without ReleaseGl: its
        // objects went with it; start over in this one.
        Log::Warning("uidraw: the GL context changed; making the UI's GPU objects again");
        // The old backend must be detached before a new one can start in the same ImGui context.
        // Resetting gpu_ makes no GL calls, as its texture names mean nothing in the new context.
        DropLostImGuiBackend();
        gpu_.reset();
    }
    // A backend that failed to start once is not tried again (it keeps its
    // half-made state, and would fail the same way).
    static bool failed = false;
    if (failed) {
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        failed = true;
        Log::Error("uidraw: the ImGui OpenGL backend did not start; the UI is not drawn");
        return false;
    }
    gpu_ = std::make_unique<Gpu>();
    gpu_->context = current;
    return true;
}

// Sprites whose upload never made a texture hold the name 0, which glDeleteTextures ignores. The
// ImGui context and the fonts stay loaded.
void UiRenderer::ReleaseGl() {
    UiRenderer& self = Instance();
    if (!self.gpu_ || !GlContext::Available()) {
        return;
    }
    ImGui::SetCurrentContext(self.imgui_);
    for (auto& [sprite, entry] : self.gpu_->sprites) {
        glDeleteTextures(1, &entry.texture);
    }
    ImGui_ImplOpenGL3_Shutdown();
    self.gpu_.reset();
}

// Null means the command is drawn in its plain colour. A texture takes precedence over a sprite.
// Sprites are looked up in gpu_, so EnsureGpu must have succeeded first.
void* UiRenderer::TextureFor(const DrawCmd& cmd) {
    if (const Texture* t = cmd.image.texture) {
        if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
            return TextureId(rt->glColorTexture());
        }
        if (auto* t2 = dynamic_cast<const Texture2D*>(t)) {
            return TextureId(t2->GlTextureForDrawing());
        }
        return nullptr;
    }
    const Sprite* sprite = cmd.image.sprite;
    if (!sprite) {
        return nullptr;
    }
    if (sprite->pixels.empty() && sprite->image.empty()) {
        // The game's icons get their pixels when first shown; other sprites
        // without pixels or a picture are plain: the colour alone.
        if (!IconSprites::FillPixels(const_cast<Sprite&>(*sprite))) {
            return nullptr;
        }
    }
    auto& entry = gpu_->sprites[sprite];
    // Upload once, and again when the sprite was replaced (a new object at a
    // reused address) or its pixels or picture were swapped for others.
    bool stale = !entry.sprite || entry.sprite.Get() != sprite || entry.image != sprite->image ||
                 (sprite->image.empty() &&
                  (entry.data != sprite->pixels.data() || entry.bytes != sprite->pixels.size()));
    // The result is stored even when the upload fails, so a bad sprite is not tried again, or
    // logged again, each frame.
    if (stale) {
        entry.sprite = Ref<Sprite>(const_cast<Sprite*>(sprite));
        entry.image = sprite->image;
        entry.data = sprite->pixels.data();
        entry.bytes = sprite->pixels.size();
        entry.ok = Upload(*sprite, entry.texture);
    }
    return entry.ok ? TextureId(entry.texture) : nullptr;
}

bool UiRenderer::Upload(const Sprite& sprite, unsigned& texture) {
    std::vector<uint8_t> pixels;
    std::string error;
    int w = static_cast<int>(sprite.rect.width), h = static_cast<int>(sprite.rect.height);
    // Four bytes per pixel are required: a 64 by 64 sprite needs 16384. Fewer would make
    // glTexImage2D read past the buffer.
    if (!SpritePixels(sprite, pixels, error) ||
        pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4 || w <= 0 || h <= 0) {
        if (!error.empty()) {
            Log::Warning("uidraw: sprite \"" + sprite.name + "\" is drawn plain: " + error);
        }
        return false;
    }
    // A replaced sprite reuses its entry's texture name, so swapping pictures does not leak
    // textures.
    if (!texture) {
        glGenTextures(1, &texture);
    }
    // The caller's binding is put back at the end, so an upload in the middle of a frame leaves it
    // unchanged.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    // No mipmaps are uploaded, and GL's default minifying filter would treat the texture as
    // incomplete without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return true;
}

void UiRenderer::Build(int width, int height, DrawList& out) {
    Vector2 surface{static_cast<float>(width), static_cast<float>(height)};
    // Commands start out clipped to the whole surface. The order of building is the order of
    // painting, so the help panel added last lies on top.
    out.SetClip({{0, 0}, surface});
    UiDrawBuilder builder(surface, measure());
    builder.BuildAll(out);
    if (HelpOverlay::visible()) {
        HelpOverlay::Build(surface, measure(), out);
    }
}

void UiRenderer::Emit(const DrawList& list) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // Shapes without a picture sample this white texel of the font texture, leaving just their
    // colour.
    ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    for (const DrawCmd& cmd : list.commands()) {
        if (cmd.clip.empty()) {
            continue;
        }
        // False replaces the clip in force instead of intersecting with it: each command carries
        // its whole clip.
        dl->PushClipRect(Im(cmd.clip.min), Im(cmd.clip.max), false);
        ImU32 col = ToImColor(cmd.color);
        switch (cmd.kind) {
            case DrawCmd::Kind::Quad:
                if (void* tex = cmd.image.empty() ? nullptr : TextureFor(cmd)) {
                    dl->AddImage(tex, Im(cmd.box.min), Im(cmd.box.max), Im(cmd.uv0), Im(cmd.uv1),
                                 col);
                } else {
                    dl->AddRectFilled(Im(cmd.box.min), Im(cmd.box.max), col);
                }
                break;
            case DrawCmd::Kind::Fan: {
                void* tex = cmd.image.empty() ? nullptr : TextureFor(cmd);
                if (tex) {
                    dl->PushTextureID(tex);
                }
                int n = static_cast<int>(cmd.points.size());
                // A fan of n points makes n - 2 triangles around the first point. Four points give
                // 0,1,2 and 0,2,3: six indices and four vertices. The writes below must match
                // these counts exactly.
                dl->PrimReserve((n - 2) * 3, n);
                // Read after PrimReserve, which can begin a new vertex range and restart the index
                // at zero.
                auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
                for (int i = 1; i + 1 < n; ++i) {
                    dl->PrimWriteIdx(base);
                    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
                    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
                }
                for (Vector2 p : cmd.points) {
                    ImVec2 uv = white;
                    if (tex && !cmd.box.empty()) {
                        // The picture spans the box from uv0 to uv1.
                        Vector2 f = (p - cmd.box.min) / Vector2(cmd.box.width(), cmd.box.height());
                        // A point halfway across a box whose u runs from 0.5 to 1 gets u = 0.75.
                        uv = Im(cmd.uv0 + (cmd.uv1 - cmd.uv0) * f);
                    }
                    dl->PrimWriteVtx(Im(p), uv, col);
                }
                if (tex) {
                    dl->PopTextureID();
                }
                break;
            }
            case DrawCmd::Kind::Text:
                dl->AddText(FontFor(cmd.fontSize, cmd.bold), cmd.fontSize, Im(cmd.box.min), col,
                            cmd.text.data(), cmd.text.data() + cmd.text.size());
                break;
        }
        dl->PopClipRect();
    }
}

void UiRenderer::Draw(int width, int height) {
    if (!GlContext::Available() || width <= 0 || height <= 0) {
        return;
    }
    HelpOverlay::Poll();
    DrawList list;
    Build(width, height, list);
    // Done before the early return below, so textures are freed even in frames with nothing to
    // draw.
    if (gpu_) {
        // Sprites that are gone give their textures back.
        for (auto it = gpu_->sprites.begin(); it != gpu_->sprites.end();) {
            if (!it->second.sprite) {
                glDeleteTextures(1, &it->second.texture);
                it = gpu_->sprites.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (list.commands().empty()) {
        return;
    }
    EnsureImGui();
    if (!EnsureGpu()) {
        return;
    }
    StartImGuiFrame(width, height);
    Emit(list);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

namespace {

// The UI draws whenever the renderer draws the screen, with no call from
// game code.
[[maybe_unused]] const bool kOverlayAdded = (Renderer::AddOverlay(&UiRenderer::Instance()), true);

}  // namespace

}  // namespace tf
