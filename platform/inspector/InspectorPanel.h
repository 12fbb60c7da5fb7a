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

private:
    void DrawControls();
    void DrawNode(GameObject& go);
    void DrawSelected(GameObject& go);
    void DrawComponent(Component& c, int index);
    // One field's widget; true when the value changed.
    static bool EditValue(const char* label, Json& value);

    InspectorModel& model_;
};

}  // namespace tf
