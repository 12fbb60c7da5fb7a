#pragma once

#include "core/Math.h"

namespace tf {

// Lets go of the pointer over the UI at a screen point; a button it presses
// is reported to the input system, so that a recording keeps the click.
void ReleasePointerOnUi(Vector2 screenPoint);

}  // namespace tf
