#pragma once

#include <string>
#include <string_view>

#include "core/Gui.h"
#include "core/Reflection.h"
#include "ui/Graphic.h"

namespace tf {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
TF_ENUM_NAMES(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
enum class HorizontalWrapMode { Wrap, Overflow };
TF_ENUM_NAMES(HorizontalWrapMode, "Wrap", "Overflow")
enum class VerticalWrapMode { Truncate, Overflow };
TF_ENUM_NAMES(VerticalWrapMode, "Truncate", "Overflow")

// A label drawn in the element's rectangle. With richText on, the text may
// carry <b>, <i>, <color=#rrggbb> or <color=name> and <size=n> tags.
class Text : public Graphic {
public:
    TF_COMPONENT(Text, Graphic)
    Text();

    std::string text;
    std::string font;  // a font name; empty for the game's default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    void SetText(std::string value) { text = std::move(value); }
    // What the player reads: the text without its markup when richText is on.
    std::string PlainText() const;
    static std::string StripRichText(std::string_view text);
};

}  // namespace tf
