#include "kits/TweenTextScramble.h"

#include <algorithm>
#include <cmath>

#include "ui/Text.h"

namespace tf {

namespace {

// Length of the UTF-8 sequence starting at byte c: a character is revealed
// or scrambled as a whole, never split.
size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0) {
        return 4;
    }
    if (c >= 0xE0) {
        return 3;
    }
    if (c >= 0xC0) {
        return 2;
    }
    return 1;
}

// Splits text into characters and, with richText, whole markup tags; a tag
// is what Text itself treats as markup, so the two never disagree.
std::vector<std::pair<std::string, bool>> Split(std::string_view text, bool richText) {
    std::vector<std::pair<std::string, bool>> out;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view candidate = text.substr(i, close - i + 1);
                if (Text::StripRichText(candidate).empty()) {
                    out.emplace_back(std::string(candidate), true);
                    i = close + 1;
                    continue;
                }
            }
        }
        size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.emplace_back(std::string(text.substr(i, n)), false);
        i += n;
    }
    return out;
}

}  // namespace

TweenTextScramble::TweenTextScramble(const std::string& startText, std::string endText,
                                     bool richText, ScrambleMode mode, uint32_t seed)
    : endText_(std::move(endText)), mode_(mode), random_(seed) {
    for (auto& [bytes, markup] : Split(endText_, richText)) {
        visibleCount_ += markup ? 0 : 1;
        end_.push_back({std::move(bytes), markup});
    }
    for (auto& [bytes, markup] : Split(startText, richText)) {
        if (!markup) {
            start_.push_back(std::move(bytes));
        }
    }
}

std::string TweenTextScramble::At(float progress) {
    if (!(progress < 1.f)) {
        return endText_;
    }
    const int revealed = std::clamp(
        static_cast<int>(std::floor(std::max(0.f, progress) * visibleCount_)), 0, visibleCount_);
    std::string out;
    int index = 0;
    for (const Piece& p : end_) {
        if (p.markup) {
            // Tags stay in place so the markup is balanced in every frame.
            out += p.bytes;
            continue;
        }
        if (index < revealed) {
            out += p.bytes;
        } else if (mode_ == ScrambleMode::Numerals) {
            out.push_back(static_cast<char>('0' + random_() % 10));
        }
        ++index;
    }
    if (mode_ == ScrambleMode::None) {
        // The old text shows through beyond the revealed part.
        for (size_t i = static_cast<size_t>(revealed); i < start_.size(); ++i) {
            out += start_[i];
        }
    }
    return out;
}

}  // namespace tf
