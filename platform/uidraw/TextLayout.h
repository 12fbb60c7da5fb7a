#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Gui.h"
#include "core/Math.h"
#include "uidraw/DrawList.h"

namespace tf {

// A stretch of text in one look.
struct TextRun {
    std::string text;
    bool bold = false;
    Color color = Color::white();
    float size = 14;  // in the caller's units (canvas units for UI texts)
    bool operator==(const TextRun&) const = default;
};

// Splits text with <b>, <i>, <color=#rrggbb[aa]>/<color=name> and <size=n>
// tags (and their closing tags) into runs. Unknown tags stay as text, as the
// player would see them. Without rich text the whole string is one run.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText, const TextRun& base);

// How wide a text is in pixels when drawn at a pixel size.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Width(std::string_view text, float sizePx, bool bold) const = 0;
};

// A stand-in for the real fonts where only layout matters (each character
// advance is a fixed share of the size).
class FixedAdvanceMeasure final : public TextMeasure {
public:
    explicit FixedAdvanceMeasure(float advance = 0.5f) : advance_(advance) {}
    float Width(std::string_view text, float sizePx, bool bold) const override;

private:
    float advance_;
};

struct TextBoxOptions {
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at spaces to stay within the box's width
    bool truncate = true;   // lines that do not fit the box's height are not shown
    float lineSpacing = 1;  // times the line's largest size
    float scale = 1;        // surface pixels per unit of the runs' sizes
};

// Text placed on the surface: each piece's top-left corner and pixel size.
struct PlacedRun {
    Vector2 topLeft;
    TextRun run;  // size in pixels
};

struct TextLayoutResult {
    std::vector<PlacedRun> pieces;
    Vector2 caret{0, 0};  // top of the point just after the last character
    float caretHeight = 0;
    Vector2 extent{0, 0};  // the laid-out lines' width and height
};

// Lays runs out in a surface box: wrapped at spaces, explicit newlines
// kept, each line aligned by the anchor's horizontal part and the block by
// its vertical part.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const Box& box,
                            const TextBoxOptions& options, const TextMeasure& measure);

// UTF-8 aware: the byte length of the character starting at s[i].
size_t Utf8CharLength(std::string_view s, size_t i);

}  // namespace tf
