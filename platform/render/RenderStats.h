#pragma once

namespace tf {

// What the renderer did in one frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
};

}  // namespace tf
