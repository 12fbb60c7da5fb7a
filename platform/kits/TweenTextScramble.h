#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kits/Tween.h"

namespace tf {

// The frames of a text tween: the end text revealed from the left, the rest
// scrambled or still showing the old text. Kept apart from the tween so the
// text a given progress shows can be checked directly.
class TweenTextScramble {
public:
    TweenTextScramble(const std::string& startText, std::string endText, bool richText,
                      ScrambleMode mode, uint32_t seed = 0x5eed);

    // The text at a progress of 0..1; 1 (or more) gives the end text exactly.
    std::string At(float progress);
    // Characters the reader sees in the end text (markup excluded).
    int VisibleLength() const { return visibleCount_; }

private:
    struct Piece {
        std::string bytes;
        bool markup = false;
    };
    std::vector<Piece> end_;
    std::vector<std::string> start_;  // the old text's visible characters
    std::string endText_;
    int visibleCount_ = 0;
    ScrambleMode mode_;
    std::minstd_rand random_;
};

}  // namespace tf
