#pragma once

#include "core/Core.h"

namespace tf {

// Points a wandering creature at a heading in degrees, tilted to a random
// pitch from 35 degrees down to 34 up, or at its current pitch when
// keepPitch (swimmers at the surface, boats); its roll is unchanged.
void TurnWanderer(Transform& t, float heading, bool keepPitch);

}  // namespace tf
