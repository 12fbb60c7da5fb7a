#pragma once

#include "core/Math.h"

namespace tf {

// Where PhysicsWorld::DebugDraw sends the outlines of colliders; the renderer
// implements it to show them.
class PhysicsDebugSink {
public:
    virtual ~PhysicsDebugSink() = default;
    virtual void DrawLine(Vector3 from, Vector3 to, Color color) = 0;
};

// The colours DebugDraw uses, by what the collider does.
namespace PhysicsDebugColors {
inline constexpr Color kStatic{0.3f, 0.9f, 0.3f, 1};
inline constexpr Color kTrigger{1.f, 0.85f, 0.1f, 1};
inline constexpr Color kKinematic{0.2f, 0.8f, 1.f, 1};
inline constexpr Color kDynamic{1.f, 0.35f, 0.25f, 1};
inline constexpr Color kSleeping{0.55f, 0.55f, 0.55f, 1};
}  // namespace PhysicsDebugColors

}  // namespace tf
