/*
 * Holds canvases in the order they were added and, when asked, picks out the active root ones
 * sorted for drawing.
 */
#include "ui/UiSystem.h"

#include <algorithm>

#include "ui/Canvas.h"

namespace tf {

void UiSystem::AddCanvas(Canvas& canvas) {
    // Drops an earlier entry first, so a canvas added twice is listed once, at the end.
    RemoveCanvas(canvas);
    canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

void UiSystem::CanvasesInDrawOrder(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Ref<Canvas>& c : canvases_) {
        if (Canvas* canvas = c.Get();
            canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            out.push_back(canvas);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
}

}  // namespace tf
