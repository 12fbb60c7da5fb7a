/*
 * Turns marked-up text into positioned runs in two steps. ParseRichText splits a string into runs
 * of one look each; LayoutText cuts those runs into words, spaces and newlines, fills lines up to
 * the box width, optionally drops lines that do not fit the height, and aligns the rest in the
 * box. All widths come from the TextMeasure passed in, so the layout itself knows no font. Pieces
 * refer to their run by index, and y grows downwards.
 */
#include "uidraw/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace tf {
namespace {

// Names must match exactly, in lower case. As in CSS, green is the half-bright shade and lime the
// full one.
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named names[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
        {"aqua", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.647f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"silver", {0.75f, 0.75f, 0.75f, 1}},
    };
    for (const Named& n : names) {
        if (n.name == name) {
            return n.color;
        }
    }
    return std::nullopt;
}

// Accepts a colour name, or # with six or eight hex digits, with or without matching quotes around
// it. For #FF8000 the channels become 1, 128 / 255 = 0.502 and 0, and alpha keeps its default of
// 1.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    if (v.empty()) {
        return std::nullopt;
    }
    if (v[0] != '#') {
        return NamedColor(v);
    }
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size() / 2; ++i) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(v.data() + 2 * i, v.data() + 2 * i + 2, value, 16);
        // from_chars succeeds on a partial match, so a pair such as 1G would yield 1; checking the
        // end pointer rejects it.
        if (ec != std::errc() || end != v.data() + 2 * i + 2) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(value) / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

struct Style {
    bool bold;
    int italic;
    Color color;
    float size;
};

}  // namespace

// Tags that are unknown, malformed or closed without being open are not dropped but shown as
// ordinary text.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText, const TextRun& base) {
    std::vector<TextRun> runs;
    auto append = [&runs](std::string_view piece, const TextRun& look) {
        if (piece.empty()) {
            return;
        }
        // Joins neighbouring pieces of the same look, so text split around an unknown tag becomes
        // one run again: x<foo>y arrives as three pieces and leaves as a single run.
        if (!runs.empty() && runs.back().bold == look.bold && runs.back().color == look.color &&
            runs.back().size == look.size) {
            runs.back().text += piece;
            return;
        }
        TextRun r = look;
        r.text = std::string(piece);
        runs.push_back(std::move(r));
    };
    if (!richText) {
        append(text, base);
        return runs;
    }
    // Each open tag pushes the look it changes; a closing tag pops back to
    // the look before the matching open tag.
    std::vector<bool> bolds{base.bold};
    std::vector<Color> colors{base.color};
    std::vector<float> sizes{base.size};
    int italics = 0;
    auto look = [&] {
        TextRun r;
        r.bold = bolds.back();
        r.color = colors.back();
        r.size = sizes.back();
        return r;
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i), look());
            break;
        }
        // The text before a tag must be appended before the tag is handled, while look() still
        // gives the old style.
        append(text.substr(i, open - i), look());
        size_t close = text.find('>', open);
        // A < that is never closed is plain text, along with everything after it.
        if (close == std::string_view::npos) {
            append(text.substr(open), look());
            break;
        }
        std::string_view tag = text.substr(open + 1, close - open - 1);
        bool known = true;
        if (tag == "b") {
            bolds.push_back(true);
        } else if (tag == "/b") {
            // The bottom entry is the base look and must stay, since look() reads back() of each
            // stack. A stray closing tag therefore changes nothing and is shown as text; the
            // colour and size stacks follow the same rule.
            known = bolds.size() > 1;
            if (known) {
                bolds.pop_back();
            }
        } else if (tag == "i") {
            ++italics;  // no oblique face is loaded: italics draw upright
        } else if (tag == "/i") {
            known = italics > 0;
            italics = std::max(0, italics - 1);
        } else if (tag.starts_with("color=")) {
            auto c = ParseColor(tag.substr(6));
            known = c.has_value();
            if (c) {
                colors.push_back(*c);
            }
        } else if (tag == "/color") {
            known = colors.size() > 1;
            if (known) {
                colors.pop_back();
            }
        } else if (tag.starts_with("size=")) {
            float value = 0;
            std::string_view v = tag.substr(5);
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
            // The whole value has to be a positive number: 20px stops at the p and is refused.
            known = ec == std::errc() && end == v.data() + v.size() && value > 0;
            if (known) {
                sizes.push_back(value);
            }
        } else if (tag == "/size") {
            known = sizes.size() > 1;
            if (known) {
                sizes.pop_back();
            }
        } else {
            known = false;
        }
        if (!known) {
            append(text.substr(open, close - open + 1), look());
        }
        i = close + 1;
    }
    return runs;
}

// Gives each code point the same advance, whatever the weight. Three characters at 20 pixels with
// an advance of 0.5 measure 30, even if some of them take several bytes.
float FixedAdvanceMeasure::Width(std::string_view text, float sizePx, bool) const {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); i += Utf8CharLength(text, i)) {
        ++chars;
    }
    return static_cast<float>(chars) * sizePx * advance_;
}

// Reads the length from the top bits of the lead byte; a stray continuation byte counts as 1. The
// result is cut to the bytes left, so truncated text cannot step past the end, and it is at least
// 1 as long as i is below s.size(), so loops built on it advance.
size_t Utf8CharLength(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - i);
}

namespace {

// Text of one look; run is an index into the runs given to LayoutText, and width is already
// scaled.
struct Piece {
    std::string text;
    size_t run;
    float width;
};

enum class UnitKind { Word, Space, Newline };

// The smallest part that moves to another line as a whole. A word can hold pieces of several runs,
// and a newline holds none.
struct Unit {
    UnitKind kind;
    std::vector<Piece> pieces;
    float width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

// Each space becomes a unit of its own, so that LayoutText can remove spaces one by one at a line
// break.
std::vector<Unit> SplitUnits(const std::vector<TextRun>& runs, float scale,
                             const TextMeasure& measure) {
    std::vector<Unit> units;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        float px = run.size * scale;
        std::string_view t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n' || t[i] == ' ') {
                Unit u{t[i] == '\n' ? UnitKind::Newline : UnitKind::Space, {}, 0};
                if (u.kind == UnitKind::Space) {
                    u.width = measure.Width(" ", px, run.bold);
                    u.pieces.push_back({" ", r, u.width});
                }
                units.push_back(std::move(u));
                ++i;
                continue;
            }
            size_t end = t.find_first_of(" \n", i);
            if (end == std::string_view::npos) {
                end = t.size();
            }
            std::string_view word = t.substr(i, end - i);
            // Drops the carriage return of a CR LF pair, so it is neither measured nor drawn.
            if (word.back() == '\r') {
                word.remove_suffix(1);
            }
            Piece p{std::string(word), r, measure.Width(word, px, run.bold)};
            // A word continues across runs when no space separates them.
            if (!units.empty() && units.back().kind == UnitKind::Word && i == 0) {
                units.back().width += p.width;
                units.back().pieces.push_back(std::move(p));
            } else {
                Unit u{UnitKind::Word, {}, p.width};
                u.pieces.push_back(std::move(p));
                units.push_back(std::move(u));
            }
            i = end;
        }
    }
    return units;
}

}  // namespace

// Fills lines greedily, then fixes their heights, then truncates, and only then aligns, because
// the alignment needs the size of the block that remains. A word wider than the box is not split;
// it gets its own line and runs over.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const Box& box,
                            const TextBoxOptions& options, const TextMeasure& measure) {
    TextLayoutResult result;
    float scale = options.scale;
    // Sets the height of blank lines before the first text and of the caret when there is no text
    // at all.
    float baseSize = runs.empty() ? 14 * scale : runs.back().size * scale;
    std::vector<Line> lines(1);
    auto finish = [&lines] { lines.emplace_back(); };
    for (Unit& u : SplitUnits(runs, scale, measure)) {
        Line* line = &lines.back();
        if (u.kind == UnitKind::Newline) {
            finish();
            continue;
        }
        // The 0.01 of slack keeps rounding errors from wrapping text in a box exactly as wide as
        // the text. A line without pieces takes any word, however wide.
        if (u.kind == UnitKind::Word && options.wrap && !line->pieces.empty() &&
            line->width + u.width > box.width() + 0.01f) {
            // Spaces before the break do not count.
            while (!line->pieces.empty() && line->pieces.back().text == " ") {
                line->width -= line->pieces.back().width;
                line->pieces.pop_back();
            }
            finish();
            // finish() may move the vector's storage, so the pointer has to be fetched again.
            line = &lines.back();
        }
        // The first line keeps its leading spaces. While wrapping is on, spaces after an explicit
        // newline are skipped too.
        if (u.kind == UnitKind::Space && line->pieces.empty() && lines.size() > 1 && options.wrap) {
            continue;  // a wrapped line does not start with a space
        }
        for (Piece& p : u.pieces) {
            line->pieces.push_back(std::move(p));
        }
        line->width += u.width;
    }

    float lastSize = baseSize;
    for (Line& line : lines) {
        float largest = 0;
        for (const Piece& p : line.pieces) {
            largest = std::max(largest, runs[p.run].size * scale);
        }
        if (largest > 0) {
            lastSize = largest;
        }
        // A blank line takes the text size of the line before it, or the base size if no text came
        // earlier.
        line.height = (largest > 0 ? largest : lastSize) * options.lineSpacing;
    }
    if (options.truncate) {
        float total = 0;
        size_t keep = 0;
        for (const Line& line : lines) {
            if (keep > 0 && total + line.height > box.height() + 0.5f) {
                break;
            }
            total += line.height;
            ++keep;
        }
        lines.resize(keep);
    }

    float blockHeight = 0, blockWidth = 0;
    for (const Line& line : lines) {
        blockHeight += line.height;
        blockWidth = std::max(blockWidth, line.width);
    }
    // The alignment's value is read as row * 3 + column, so the order of its enumerators matters:
    // 5 gives row 1 and column 2, middle right.
    int anchor = static_cast<int>(options.alignment);
    int column = anchor % 3;  // left, centre, right
    int row = anchor / 3;     // upper, middle, lower
    float y = box.min.y;
    if (row == 1) {
        // A block taller than the box sticks out equally above and below.
        y = box.min.y + (box.height() - blockHeight) * 0.5f;
    } else if (row == 2) {
        y = box.max.y - blockHeight;
    }
    result.extent = {blockWidth, blockHeight};
    result.caretHeight = lines.empty() ? baseSize : lines.back().height;
    for (const Line& line : lines) {
        float x = box.min.x;
        if (column == 1) {
            x = box.min.x + (box.width() - line.width) * 0.5f;
        } else if (column == 2) {
            x = box.max.x - line.width;
        }
        result.caret = {x, y};
        for (const Piece& p : line.pieces) {
            const TextRun& run = runs[p.run];
            float px = run.size * scale;
            // Smaller runs sit on the line's baseline, roughly.
            Vector2 at{x, y + (line.height / options.lineSpacing - px) * 0.8f};
            PlacedRun* last = result.pieces.empty() ? nullptr : &result.pieces.back();
            // Pieces that share a look and a height continue the previous placed run, so a line in
            // one style comes out as a single run. Comparing y keeps separate lines apart.
            if (last && last->run.bold == run.bold && last->run.color == run.color &&
                last->run.size == px && last->topLeft.y == at.y) {
                last->run.text += p.text;
            } else {
                TextRun placed = run;
                placed.text = p.text;
                // Placed runs carry their size in surface pixels, which is why the comparison
                // above uses px and not run.size.
                placed.size = px;
                result.pieces.push_back({at, std::move(placed)});
            }
            x += p.width;
        }
        // Each line overwrites the caret, so it ends up behind the last piece of the last line
        // kept.
        result.caret = {x, y};
        result.caretHeight = line.height;
        y += line.height;
    }
    return result;
}

}  // namespace tf
