#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Pose.h"
#include "core/Asset.h"
#include "core/JsonPath.h"
#include "core/Reflection.h"

namespace tf {

// What a clip does when play time runs past its end. Default means "as the
// clip says" where a player overrides the clip's own mode.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
TF_ENUM_NAMES(WrapMode, "Default", "Once", "Loop", "PingPong", "ClampForever")

struct Keyframe {
    float time = 0;
    float value = 0;
};

// channel = amplitude * sin(2 pi * frequency * t + phase) + offset; phase in radians.
struct Oscillator {
    float amplitude = 0;
    float frequency = 1;
    float phase = 0;
    float offset = 0;
    float At(float t) const;
};

// One channel of one named part: keyframes with linear interpolation (held
// flat before the first and after the last key), or an oscillator.
struct ClipTrack {
    std::string part;
    Channel channel = Channel::PositionX;
    std::vector<Keyframe> keys;  // by time
    std::optional<Oscillator> oscillator;
    float Evaluate(float t) const;
};

// A piece of animation for the named parts of a model: a tail that sways, a
// jaw that opens. Loaded from content/clips/<name>.json or built in code:
//
//   {"length": 1, "wrapMode": "Loop",          // Once, Loop, PingPong, ClampForever
//    "tracks": [
//      {"part": "Jaw", "property": "rotation.x", "keys": [[0, 0], [0.2, 35]]},
//      {"part": "Head", "property": "position", "keys": [[0, [0, 0, 0]], [0.2, [0, 0, 0.3]]]},
//      {"part": "Tail", "property": "rotation.y",
//       "oscillator": {"amplitude": 20, "frequency": 1, "phase": 0, "offset": 0}}]}
//
// Properties are position (offset), rotation (Euler degrees, offset) and
// scale (factor), whole or one axis ("rotation.y"); one track per part axis.
// Without "length" the clip lasts until its last key.
class AnimationClip : public Asset {
public:
    float length = 1;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipTrack> tracks;

    // Clip-local time for a play time under a wrap mode (Default: the
    // clip's own): Once and ClampForever hold the ends, Loop repeats,
    // PingPong runs back and forth.
    float WrapTime(float t, WrapMode mode = WrapMode::Default) const;
    bool Loops(WrapMode mode = WrapMode::Default) const;
    // The pose at play time t (wrapped by the clip's mode).
    Pose Sample(float t) const;
    void Sample(float t, Pose& out, WrapMode mode = WrapMode::Default) const;
    // Writes the tracks at clip-local time t into out (no wrapping, no clear).
    void SampleLocal(float t, Pose& out) const;

    // Building clips in code. Keys may come in any order.
    ClipTrack& AddKeys(std::string part, Channel channel, std::vector<Keyframe> keys);
    ClipTrack& AddOscillator(std::string part, Channel channel, Oscillator oscillator);

    // The registry. Names map to content/clips/<name>.json; a clip is read
    // once and kept. Clips made in code are registered under their name and
    // replace a clip of the same name (its Refs then read null).
    static Ref<AnimationClip> LoadAsset(std::string_view name, std::string& error);
    static Ref<AnimationClip> Find(std::string_view name);
    static AnimationClip& Create(std::string name, float length, WrapMode wrap = WrapMode::Once);
    static AnimationClip& Register(std::unique_ptr<AnimationClip> clip);
    static void Unregister(std::string_view name);
    static void ClearRegistry();
    // Parses a clip document; throws LoadError naming the JSON path.
    static std::unique_ptr<AnimationClip> FromJson(const Json& doc, std::string name,
                                                   const JsonPath& path = {});
};

}  // namespace tf
