/*
 * Holds a label's settings, exposes them to reflection and works out the text without its markup.
 * PlainText goes through StripRichText only when richText is on; otherwise tags are ordinary
 * characters and stay.
 */
#include "ui/Text.h"

#include <array>
#include "core/GameObject.h"

namespace tf {

void Text::Reflect(TypeBuilder<Text>& t) {
    TF_FIELD(t, text);
    TF_FIELD(t, font);
    TF_FIELD(t, fontSize);
    TF_FIELD(t, fontStyle);
    TF_FIELD(t, alignment);
    TF_FIELD(t, richText);
    TF_FIELD(t, lineSpacing);
    TF_FIELD(t, resizeTextForBestFit);
    TF_FIELD(t, resizeTextMinSize);
    TF_FIELD(t, resizeTextMaxSize);
    TF_FIELD(t, horizontalOverflow);
    TF_FIELD(t, verticalOverflow);
    t.Op("SetText", &Text::SetText);
}
TF_REGISTER(Text)

// Labels are dark grey unless the scene says otherwise.
Text::Text() {
    color = Color(0.196f, 0.196f, 0.196f, 1);
}

std::string Text::PlainText() const {
    return richText ? StripRichText(text) : text;
}

std::string Text::StripRichText(std::string_view text) {
    // Only well-formed tags of the supported kinds are markup; anything else
    // (a lone "<", "a < b") is shown as written.
    static constexpr std::array<std::string_view, 8> kTags = {
        "<b>", "</b>", "<i>", "</i>", "</color>", "</size>", "<color=", "<size="};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        if (text[i] == '<') {
            // No entry is the start of another, so at most one can match here and their order does
            // not matter. Matching is case-sensitive, and an opening tag needs no closing partner.
            for (std::string_view tag : kTags) {
                if (text.substr(i, tag.size()) != tag) {
                    continue;
                }
                // Complete tags end at their own length; those ending in "=" run to the next ">".
                // For "<size=20>Hi", end is 8 and copying resumes at index 9 with "Hi".
                size_t end = tag.back() == '>' ? i + tag.size() - 1 : text.find('>', i);
                // An unclosed tag, or one with an empty value such as "<size=>", stays in the
                // text.
                if (end == std::string_view::npos || (tag.back() == '=' && end == i + tag.size())) {
                    continue;
                }
                i = end + 1;
                matched = true;
                break;
            }
        }
        if (!matched) {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace tf
