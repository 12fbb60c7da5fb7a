#pragma once

#include "core/Core.h"
#include "inspector/InspectorModel.h"

struct ImDrawList;

namespace tf {

// The inspector's widgets, drawn into the current ImGui frame from the model.
class InspectorPanel {
public:
    explicit InspectorPanel(InspectorModel& model) : model_(model) {}
    void Draw(float width, float height);
    // The selected object's outline over the world view.
    void DrawOutline(ImDrawList& list, float height);
    // Whether a point (window pixels, origin top left) is on the panel as last drawn.
    bool Covers(float x, float y) const {
        return x >= min_[0] && y >= min_[1] && x < max_[0] && y < max_[1];
    }

private:
    void DrawControls();
    void DrawNode(GameObject& go);
    void DrawSelected(GameObject& go);
    void DrawComponent(Component& c, int index);
    // One field's widget; true when the value changed.
    static bool EditValue(const char* label, Json& value);

    InspectorModel& model_;
    float min_[2] = {0, 0};
    float max_[2] = {0, 0};
};

}  // namespace tf
