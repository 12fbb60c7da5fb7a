/*
 * Toggles the help panel and lays it out. Rows flattens the control table into headings and
 * entries, and Build places these in two columns on a backing panel, multiplying sizes in
 * reference units by the surface's scale. Build does not look at the visible flag, so whether to
 * draw is left to its caller.
 */
#include "uidraw/HelpOverlay.h"

#include <algorithm>

#include "core/Time.h"
#include "devices/ControlMap.h"
#include "input/Input.h"
#include "uidraw/UiLayout.h"

namespace tf {
namespace {

constexpr Color kPanel{0.02f, 0.06f, 0.12f, 0.88f};
constexpr Color kTitle{1.0f, 0.85f, 0.3f, 1};
constexpr Color kHeading{0.55f, 0.85f, 1.0f, 1};
constexpr Color kControl{1, 1, 1, 1};
constexpr Color kAction{0.82f, 0.86f, 0.9f, 1};

constexpr float kMargin = 50;   // reference units around the panel
constexpr float kPadding = 36;  // inside the panel
constexpr float kTitleSize = 34;
constexpr float kRowSize = 19;
constexpr float kRowHeight = 25;
constexpr float kControlWidth = 280;  // the control column, then what it does

}  // namespace

void HelpOverlay::Poll() {
    // Without this, a second call in the same frame could see the same key press and flip the
    // panel straight back.
    if (polledFrame_ == Time::frameCount) {
        return;
    }
    polledFrame_ = Time::frameCount;
    if (Input::GetKeyDown(KeyCode::F1)) {
        visible_ = !visible_;
    }
}

std::vector<HelpOverlay::Row> HelpOverlay::Rows() {
    std::vector<Row> rows;
    bool first = true;
    ControlDevice current = ControlDevice::Keyboard;
    for (const ControlBinding& b : ControlMap()) {
        // first is needed because current starts out as Keyboard; a table that opens with keyboard
        // bindings would otherwise get no heading. Bindings of one device must be adjacent in the
        // table to share a single heading.
        if (first || b.device != current) {
            rows.push_back({"", std::string(DeviceName(b.device))});
            current = b.device;
            first = false;
        }
        rows.push_back({std::string(b.control), std::string(b.action)});
    }
    return rows;
}

void HelpOverlay::Build(Vector2 surface, const TextMeasure& measure, DrawList& out) {
    CanvasMapping m = CanvasMapping::Reference(surface);
    Vector2 canvas = surface / m.scale;
    // Worked out in canvas units, then mapped to pixels: a canvas of 1920 by 1080 gives a panel of
    // 1820 by 980.
    Box panel = m.ToSurface(Rect{kMargin, kMargin, canvas.x - 2 * kMargin, canvas.y - 2 * kMargin});
    out.SetClip({{0, 0}, surface});
    out.Quad(panel, kPanel);
    float s = m.scale;
    Vector2 origin = panel.min + Vector2(kPadding, kPadding) * s;
    out.Text(origin, "Controls", kTitleSize * s, true, kTitle);
    out.Text(origin + Vector2(measure.Width("Controls", kTitleSize * s, true) + 24 * s,
                              (kTitleSize - kRowSize) * 0.7f * s),
             "F1 closes this help", kRowSize * s, false, kAction);

    // Two columns: the first device (the keyboard) on the left, the others
    // on the right; a column that runs out of room continues in the next.
    std::vector<Row> rows = Rows();
    float top = origin.y + (kTitleSize + 20) * s;
    float columnWidth = (panel.width() - 2 * kPadding * s) / 2;
    float bottom = panel.max.y - kPadding * s;
    int column = 0;
    float y = top;
    bool firstHeading = true;
    for (const Row& row : rows) {
        bool heading = row.control.empty();
        // The second heading starts the right column, unless an overflow has already moved there;
        // later headings carry on down that column.
        if (heading && !firstHeading && column == 0) {
            column = 1;
            y = top;
        } else if (y + kRowHeight * s > bottom && column == 0) {
            column = 1;
            y = top;
        }
        firstHeading = false;
        // Tested again because y may just have gone back to the top. Once the right column is
        // full, the remaining rows are dropped.
        if (y + kRowHeight * s > bottom) {
            break;  // no room left on a very small surface
        }
        float x = origin.x + static_cast<float>(column) * columnWidth;
        if (heading) {
            // A heading further down gets a gap of 10 units (0.4 of a row) above it; one at the
            // top of a column needs none.
            if (y > top) {
                y += kRowHeight * 0.4f * s;
            }
            out.Text({x, y}, row.text, kRowSize * 1.15f * s, true, kHeading);
        } else {
            // Clips the control's name to 268 units, 12 short of the column's 280, so that a long
            // one cannot run into its description. The intersection keeps the clip within the
            // surface.
            out.SetClip(Intersect({{x, y}, {x + kControlWidth * s - 12 * s, y + kRowHeight * s}},
                                  {{0, 0}, surface}));
            out.Text({x, y}, row.control, kRowSize * s, true, kControl);
            out.SetClip({{0, 0}, surface});
            out.Text({x + kControlWidth * s, y}, row.text, kRowSize * s, false, kAction);
        }
        y += kRowHeight * s;
    }
    // Leaves the full surface as the clip for whatever is added to the list next.
    out.SetClip({{0, 0}, surface});
}

}  // namespace tf
