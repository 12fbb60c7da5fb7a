#pragma once

#include <string>
#include <vector>

#include "core/Math.h"
#include "uidraw/DrawList.h"
#include "uidraw/TextLayout.h"

namespace tf {

// The in-game help: F1 (or the gamepad's Back button, which presses F1)
// shows and hides a panel over everything else that lists every control of
// the device mapping, the same table the input devices apply and the README
// lists, grouped by device.
class HelpOverlay {
public:
    static bool visible() { return visible_; }
    static void SetVisible(bool value) { visible_ = value; }
    // Follows F1; acts once a frame however often it is called.
    static void Poll();

    struct Row {
        std::string control;  // empty for a heading row
        std::string text;     // the heading, or what the control does
    };
    // Headings and rows for each device, in the mapping's order.
    static std::vector<Row> Rows();

    // The panel, drawn in the reference layout scaled to the surface.
    static void Build(Vector2 surface, const TextMeasure& measure, DrawList& out);

private:
    static inline bool visible_ = false;
    static inline int64_t polledFrame_ = -1;
};

}  // namespace tf
