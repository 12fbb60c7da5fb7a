/*
 * Walks the UI object trees and writes clips, quads, fans and texts to a DrawList in painting
 * order, so that later commands cover earlier ones. BuildCanvas makes a CanvasPlacer for its
 * canvas, and Visit then recurses from the canvas object, handing children a clip narrowed by the
 * masks above them. Rectangles start in canvas space: Place turns them into surface boxes, and
 * ScaleFor gives the matching factor for borders and text. The clip is state held by the DrawList,
 * so DrawImage and DrawText rely on their caller having set it. BuildGui takes a separate path,
 * scaling screen-pixel commands without a placer.
 */
#include "uidraw/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Mask.h"
#include "ui/RectMask2D.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "uidraw/MinimapDraw.h"

namespace tf {

// Keeps a plain pointer to the canvas, so the canvas must outlive the placer. The render mode is
// read once here; a later change of mode does not reach an existing placer.
CanvasPlacer::CanvasPlacer(const Canvas& canvas, Vector2 surface)
    : mapping_(CanvasMapping::For(canvas, surface)),
      world_(canvas.renderMode == CanvasRenderMode::WorldSpace),
      canvas_(&canvas),
      surface_(surface) {}

// Screen-space rectangles always succeed. For a world canvas the result is the upright box around
// the four projected corners, so a tilted canvas gets a box that encloses it rather than its exact
// outline. Callers must not read the output box after a false return, since it is left unset.
bool CanvasPlacer::Place(const Rect& r, Box& out) const {
    if (!world_) {
        out = mapping_.ToSurface(r);
        return true;
    }
    Camera* camera = Camera::Drawing();
    if (!camera) {
        return false;
    }
    // Canvas space of a world canvas runs over its own rectangle, whose
    // pivot sits at the canvas object's position.
    const RectTransform* root = canvas_->GetComponent<RectTransform>();
    Vector2 size = canvas_->size();
    Vector2 pivot = root ? root->pivot : Vector2(0.5f, 0.5f);
    // Shifts canvas coordinates so that the pivot falls on the transform's origin. With a size of
    // 200 by 50 and a centred pivot the offset is (100, 25), and canvas point (100, 25) becomes
    // local (0, 0).
    Vector2 offset = pivot * size;
    const Transform& t = canvas_->transform();
    float sx = surface_.x / static_cast<float>(std::max(camera->pixelWidth(), 1));
    float sy = surface_.y / static_cast<float>(std::max(camera->pixelHeight(), 1));
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    const Vector2 corners[] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    for (Vector2 c : corners) {
        Vector3 world = t.TransformPoint(Vector3(c - offset, 0));
        Vector3 s = camera->WorldToScreenPoint(world);
        // One corner at or behind the camera plane rejects the whole rectangle, because its
        // projection would give no usable box.
        if (s.z <= 0) {
            return false;
        }
        // Camera pixels are stretched to the surface and y is flipped to run downwards. With a
        // camera 540 pixels high and a surface of 1080, sy is 2, so a screen y of 100 lands at
        // 1080 - 200 = 880.
        Vector2 p{s.x * sx, surface_.y - s.y * sy};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    out = {lo, hi};
    return true;
}

// A world canvas has no single scale, as it changes with distance, so it is taken from the
// rectangle's own height: 2 units placed 100 pixels high give 50. A rectangle without height gives
// 0 instead of dividing by zero.
float CanvasPlacer::ScaleFor(const Rect& r, const Box& placed) const {
    if (!world_) {
        return mapping_.scale;
    }
    return r.height > 0 ? placed.height() / r.height : 0.f;
}

UiDrawBuilder::UiDrawBuilder(Vector2 surface, const TextMeasure& measure)
    : surface_(surface), measure_(measure) {}

void UiDrawBuilder::BuildAll(DrawList& out) {
    out.SetClip({{0, 0}, surface_});
    // World-space canvases (health bars) belong to the scene: they lie
    // under the screen's own UI.
    std::vector<Canvas*> canvases = Ui::CanvasesInDrawOrder();
    for (Canvas* c : canvases) {
        if (c->renderMode == CanvasRenderMode::WorldSpace) {
            BuildCanvas(*c, out);
        }
    }
    BuildFreeMinimaps(surface_, out);
    for (Canvas* c : canvases) {
        if (c->renderMode != CanvasRenderMode::WorldSpace) {
            BuildCanvas(*c, out);
        }
    }
    if (Engine* e = Engine::TryCurrent()) {
        BuildGui(e->gui().Commands(), out);
    }
}

void UiDrawBuilder::BuildCanvas(Canvas& canvas, DrawList& out) {
    if (!canvas.isActiveAndEnabled()) {
        return;
    }
    CanvasPlacer placer(canvas, surface_);
    Visit(canvas.gameObject(), placer, {{0, 0}, surface_}, out);
    // The walk leaves the clip of whatever it drew last, so the full surface is restored for the
    // next user of the list.
    out.SetClip({{0, 0}, surface_});
}

namespace {

// The clip rectangle (canvas space) that an object's own masks set.
std::optional<Rect> OwnMask(const GameObject& go, bool& hidesGraphic) {
    std::optional<Rect> clip;
    // The first mask sets the clip and a second one narrows it. Spans 0 to 10 and 6 to 20 leave x
    // 6 and width 4. Masks that do not overlap give a width or height of 0, which still counts as
    // a clip, unlike the empty optional that means no mask at all.
    auto intersect = [&clip](Rect r) {
        if (!clip) {
            clip = r;
            return;
        }
        float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        float x1 = std::min(clip->x + clip->width, r.x + r.width);
        float y1 = std::min(clip->y + clip->height, r.y + r.height);
        clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    };
    hidesGraphic = false;
    if (const Mask* m = go.GetComponent<Mask>(); m && m->isActiveAndEnabled()) {
        intersect(m->ClipRect());
        hidesGraphic = !m->showMaskGraphic;
    }
    if (const RectMask2D* m = go.GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
        intersect(m->ClipRect());
    }
    return clip;
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

}  // namespace

void UiDrawBuilder::Visit(GameObject& go, const CanvasPlacer& placer, const Box& clip,
                          DrawList& out) {
    if (!go.activeInHierarchy()) {
        return;
    }
    // A disabled canvas inside the tree hides its whole subtree, not just its own graphics.
    if (const Canvas* nested = go.GetComponent<Canvas>(); nested && !nested->enabled()) {
        return;
    }
    bool maskHidesGraphic = false;
    std::optional<Rect> ownMask = OwnMask(go, maskHidesGraphic);

    // Only remembered at this point: the caret is drawn after the children, so that it lies on top
    // of them.
    const InputField* editing = nullptr;
    if (const auto* field = go.GetComponent<InputField>(); field && field->isFocused()) {
        editing = field;
    }
    float alpha = -1;  // worked out once, when something here draws
    for (const auto& component : go.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        // A mask with its graphic switched off silences every Graphic on this object, but its clip
        // still applies and the children are still visited.
        if (!graphic || !graphic->isActiveAndEnabled() || maskHidesGraphic) {
            continue;
        }
        RectTransform* rt = graphic->rectTransform();
        if (!rt) {
            continue;
        }
        Rect r = rt->worldRect();
        Box box;
        if (!placer.Place(r, box)) {
            continue;
        }
        if (alpha < 0) {
            alpha = CanvasGroup::EffectiveAlpha(go);
        }
        Color color = Faded(graphic->DrawColor(), alpha);
        // The object's own mask is not used here, as it limits only the children. A graphic that
        // is not maskable ignores inherited masks too and may draw anywhere on the surface.
        out.SetClip(graphic->maskable ? clip : Box{{0, 0}, surface_});
        float scale = placer.ScaleFor(r, box);
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            DrawImage(*image, box, scale, color, out);
        } else if (auto* text = dynamic_cast<Text*>(graphic)) {
            DrawText(*text, box, scale, color, out, false);
        }
    }
    if (const auto* map = go.GetComponent<MapController>(); map && map->isActiveAndEnabled()) {
        if (const auto* rt = go.GetComponent<RectTransform>()) {
            Box box;
            Rect r = rt->worldRect();
            if (placer.Place(r, box)) {
                out.SetClip(clip);
                DrawMinimap(*map, box, placer.ScaleFor(r, box), out);
            }
        }
    }
    Box childClip = clip;
    if (ownMask) {
        Box placed;
        // A mask that cannot be placed must not fall back to the parent's clip, which would let
        // the children draw unmasked; they get a default Box instead. Intersecting with the
        // inherited clip means that nested masks can only narrow the visible area.
        childClip = placer.Place(*ownMask, placed) ? Intersect(clip, placed) : Box{};
    }
    for (Transform* child : go.transform().children()) {
        Visit(child->gameObject(), placer, childClip, out);
    }
    if (editing) {
        // The caret of the field being edited, after its text.
        if (const Text* shown = editing->textComponent.Get();
            shown && shown->isActiveAndEnabled() && shown->rectTransform()) {
            Rect r = shown->rectTransform()->worldRect();
            Box box;
            if (placer.Place(r, box)) {
                // Uses the children's clip, so this object's own mask also cuts the caret.
                out.SetClip(shown->maskable ? childClip : Box{{0, 0}, surface_});
                DrawText(*shown, box, placer.ScaleFor(r, box),
                         Faded(shown->DrawColor(), CanvasGroup::EffectiveAlpha(go)), out, true);
            }
        }
    }
}

void UiDrawBuilder::DrawImage(const Image& image, const Box& box, float scale, Color color,
                              DrawList& out) const {
    const Sprite* sprite = image.activeSprite();
    // The tf:: prefix is needed because inside this class the plain name DrawImage finds the
    // member function, not the type.
    tf::DrawImage picture{sprite, nullptr};
    Vector2 spriteSize = sprite ? sprite->size() : Vector2(0, 0);
    // Cases that break out of the switch, such as a sliced image without a sprite or border, end
    // at the plain quad over the whole box. Cases that return have already drawn everything.
    switch (image.type) {
        case ImageType::Sliced:
            if (sprite && sprite->border != Vector4(0, 0, 0, 0)) {
                // Borders are sprite pixels at 100 pixels per canvas unit.
                float borderScale = scale * 100.f / sprite->pixelsPerUnit;
                for (const FilledBox& part :
                     SlicedParts(box, spriteSize, sprite->border, borderScale, image.fillCenter)) {
                    out.Quad(part.box, color, picture, part.uv0, part.uv1);
                }
                return;
            }
            break;
        case ImageType::Filled:
            if (image.fillMethod == FillMethod::Horizontal ||
                image.fillMethod == FillMethod::Vertical) {
                FilledBox f =
                    LinearFill(box, image.fillMethod, image.fillOrigin, image.fillAmount());
                out.Quad(f.box, color, picture, f.uv0, f.uv1);
            } else {
                out.Fan(RadialFill(box, image.fillMethod, image.fillOrigin, image.fillClockwise,
                                   image.fillAmount()),
                        color, picture, box);
            }
            return;
        case ImageType::Simple:
            if (sprite && image.preserveAspect) {
                out.Quad(PreserveAspect(box, spriteSize), color, picture);
                return;
            }
            break;
        case ImageType::Tiled:
            if (sprite) {
                // Tiles are the sprite's pixels at 100 pixels per canvas unit.
                Vector2 tile = spriteSize * (scale * 100.f / sprite->pixelsPerUnit);
                for (const FilledBox& part : TiledParts(box, tile)) {
                    out.Quad(part.box, color, picture, part.uv0, part.uv1);
                }
                return;
            }
            break;
    }
    out.Quad(box, color, picture);
}

TextBoxOptions TextOptionsFor(const Text& text, float scale) {
    TextBoxOptions o;
    o.alignment = text.alignment;
    o.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    o.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    // A spacing of zero or less would pile lines on top of each other, so it counts as 1.
    o.lineSpacing = text.lineSpacing > 0 ? text.lineSpacing : 1.f;
    o.scale = scale;
    return o;
}

// With caret set, the text is laid out as usual but only the caret may be drawn. The glyphs come
// from the ordinary call, and both must use the same box and scale for the caret to sit right
// after the text.
void UiDrawBuilder::DrawText(const Text& text, const Box& box, float scale, Color color,
                             DrawList& out, bool caret) const {
    TextRun base;
    base.bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    base.color = color;
    base.size = static_cast<float>(text.fontSize > 0 ? text.fontSize : 14);
    TextBoxOptions options = TextOptionsFor(text, scale);

    auto layout = [&](float size) {
        base.size = size;
        std::vector<TextRun> runs = ParseRichText(text.text, text.richText, base);
        for (TextRun& r : runs) {
            // The base colour already carries the canvas group fade, so runs that kept it must not
            // be faded again. A run with another colour is multiplied by the fade: at a fade of
            // 0.5, an opaque tagged run ends at 0.5.
            r.color.a = std::min(r.color.a, 1.f) * (r.color == color ? 1.f : color.a);
        }
        return LayoutText(runs, box, options, measure_);
    };
    TextLayoutResult result;
    if (text.resizeTextForBestFit) {
        // The largest size from max down to min whose lines fit the box.
        TextBoxOptions fitting = options;
        // Sizes are tried without truncation, so that lines too many for the box show up in the
        // measured extent instead of being dropped.
        fitting.truncate = false;
        int size = std::max(text.resizeTextMaxSize, 1);
        int least = std::clamp(text.resizeTextMinSize, 1, size);
        // Each step parses and lays out the whole text again, so a wide size range costs time. The
        // smallest size is taken without a trial: with 20 down to 10, sizes 20 to 11 are tested
        // and 10 is used if none fits, even when it overflows.
        for (; size > least; --size) {
            base.size = static_cast<float>(size);
            auto trial =
                LayoutText(ParseRichText(text.text, text.richText, base), box, fitting, measure_);
            if (trial.extent.x <= box.width() + 0.5f && trial.extent.y <= box.height() + 0.5f) {
                break;
            }
        }
        result = layout(static_cast<float>(size));
    } else {
        result = layout(base.size);
    }
    if (caret) {
        // Blinks twice a second on real time.
        if (std::fmod(Time::unscaledTime, 1.f) < 0.5f) {
            // Two canvas units wide, but at least one pixel so that it does not vanish at small
            // scales.
            float w = std::max(1.f, 2.f * scale);
            out.Quad({result.caret, result.caret + Vector2(w, result.caretHeight)}, color);
        }
        return;
    }
    for (PlacedRun& piece : result.pieces) {
        out.Text(piece.topLeft, std::move(piece.run.text), piece.run.size, piece.run.bold,
                 piece.run.color);
    }
}

void UiDrawBuilder::BuildGui(const std::vector<GuiCommand>& commands, DrawList& out) {
    // Surface pixels per screen pixel on each axis; the lower bound of 1 avoids dividing by zero.
    Vector2 k{surface_.x / static_cast<float>(std::max(Screen::width, 1)),
              surface_.y / static_cast<float>(std::max(Screen::height, 1))};
    out.SetClip({{0, 0}, surface_});
    for (const GuiCommand& c : commands) {
        Box box{Vector2(c.rect.x, c.rect.y) * k,
                Vector2(c.rect.x + c.rect.width, c.rect.y + c.rect.height) * k};
        if (c.kind == GuiCommand::Kind::Texture) {
            const Texture* t = c.texture.Get();
            if (!t) {
                continue;
            }
            // Engine textures hold their rows bottom up on the GPU (render
            // targets as drawn, images flipped on upload).
            out.Quad(box, Color::white(), {nullptr, t}, {0, 1}, {1, 0});
            continue;
        }
        TextRun base;
        base.bold = c.style.bold;
        base.color = c.style.textColor;
        base.size = static_cast<float>(c.style.fontSize > 0 ? c.style.fontSize : 14);
        TextBoxOptions o;
        o.alignment = c.style.alignment;
        o.truncate = false;
        // Boxes stretch on both axes, but letters have one size, so the vertical factor decides
        // it. A 14 pixel font on a surface twice the screen's height is laid out at 28.
        o.scale = k.y;
        auto result = LayoutText(ParseRichText(c.text, true, base), box, o, measure_);
        for (PlacedRun& piece : result.pieces) {
            out.Text(piece.topLeft, std::move(piece.run.text), piece.run.size, piece.run.bold,
                     piece.run.color);
        }
    }
}

}  // namespace tf
