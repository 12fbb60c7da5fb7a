#pragma once

#include <vector>

#include "core/JsonPath.h"

namespace tf {

// A sound recipe: a small synthesizer description that content/sounds files
// hold instead of recorded audio. A recipe is one node; a node is a tone, a
// noise burst, a mix of nodes (together, each at its "start") or a sequence
// of nodes (one after the other, each "start" a gap after the previous).
// Every node may carry "gain", an ADSR "envelope" and a one-pole "lowpass"
// cutoff in Hz. The top node may give "sampleRate" (default 22050).
//
//   {"sampleRate": 22050, "mix": [
//       {"tone": {"frequency": 180, "to": 60, "shape": "sine"}, "duration": 0.25,
//        "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.3, "release": 0.1}},
//       {"noise": {"seed": 3}, "duration": 0.08, "gain": 0.5, "lowpass": 2500}]}
struct RenderedSound {
    int sampleRate = 22050;
    std::vector<float> samples;  // mono, clamped to -1..1
};

// Renders a recipe; a malformed one throws LoadError naming the JSON path.
// Sounds are limited to 30 seconds.
RenderedSound RenderSoundRecipe(const Json& recipe, const JsonPath& path = {});

}  // namespace tf
