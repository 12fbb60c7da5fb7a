#pragma once

#include <vector>

#include "core/Engine.h"

namespace tf {

class Canvas;
class InputField;
class Selectable;

// The UI state of one engine: the enabled canvases, the input field being
// edited and the widget the pointer went down on.
class UiSystem final : public EngineSystem {
public:
    int Order() const override { return 100; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled root canvases back to front: by sortingOrder, then in the
    // order they were enabled. Fills out (cleared first).
    void CanvasesInDrawOrder(std::vector<Canvas*>& out) const;

    Ref<InputField> focused;
    Ref<Selectable> pointerTarget;

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace tf
