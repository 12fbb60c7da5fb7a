/*
 * Turns clip documents into tracks, and tracks into poses. Loading runs from LoadAsset through the
 * registry to FromJson, which reads the wrap mode, then the tracks, and settles the length last
 * because it may come from the keys. For playback, Sample wraps the play time into the clip and
 * SampleLocal evaluates each track into the pose. A track holds a single channel, so a whole
 * property in a document becomes three tracks. Evaluation needs keys sorted by time, which both
 * ReadTrack and AddKeys see to.
 */
#include "anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "anim/DataReader.h"
#include "core/AssetRegistry.h"

namespace tf {
namespace {

using Registry = AssetRegistry<AnimationClip>;

// The index of the matching name is cast straight to the enum, so TF_ENUM_NAMES has to list the
// names in the order of the enum's values.
WrapMode ReadWrap(const Json& doc, const JsonPath& p) {
    std::string s = anim::String(doc, "wrapMode", p, "Once");
    auto names = TfEnumNames(WrapMode{});
    // Index 0 is skipped because Default only means something where a player overrides a clip; a
    // document that says "Default" ends in the error below.
    for (size_t i = 1; i < names.size(); ++i) {
        if (names[i] == s) {
            return static_cast<WrapMode>(i);
        }
    }
    throw LoadError(p.Key("wrapMode"),
                    "unknown wrap mode \"" + s + "\" (Once, Loop, PingPong or ClampForever)");
}

// Appends one ClipTrack for a single axis, or three for a whole property. An error can leave some
// of them already appended, so the caller must drop the clip when this throws, as FromJson does by
// unwinding its unique_ptr.
void ReadTrack(const Json& j, const JsonPath& p, AnimationClip& clip) {
    anim::RequireObject(j, p);
    anim::OnlyKeys(j, p, {"part", "property", "keys", "oscillator"});
    std::string part = anim::RequireString(j, "part", p);
    std::string property = anim::RequireString(j, "property", p);
    bool hasKeys = anim::Has(j, "keys");
    // Equal answers mean that both are there or neither is, and both cases are refused.
    if (hasKeys == anim::Has(j, "oscillator")) {
        throw LoadError(p, "a track has either \"keys\" or an \"oscillator\"");
    }
    // A whole property ("rotation") takes [x, y, z] values; one channel
    // ("rotation.y") takes numbers.
    std::optional<Channel> single = ChannelFromName(property);
    // The x channel of a whole property. The loop at the end adds 0, 1 and 2 to it, so Channel
    // must keep the x, y and z of each property next to each other.
    std::optional<Channel> first;
    if (!single) {
        for (std::string_view base : {"position", "rotation", "scale"}) {
            if (property == base) {
                first = ChannelFromName(std::string(base) + ".x");
            }
        }
        if (!first) {
            throw LoadError(p.Key("property"),
                            "unknown property \"" + property +
                                "\" (position, rotation or scale, or one axis as \"rotation.y\")");
        }
    }
    // Also catches a whole property that overlaps a single axis: "rotation" after "rotation.y"
    // fails when it reaches y. The returned reference points into clip.tracks and holds only until
    // the next track is appended.
    auto addChecked = [&](Channel c) -> ClipTrack& {
        for (const ClipTrack& t : clip.tracks) {
            if (t.part == part && t.channel == c) {
                throw LoadError(p,
                                "a second track for " + part + " " + std::string(ChannelName(c)));
            }
        }
        ClipTrack& t = clip.tracks.emplace_back();
        t.part = part;
        t.channel = c;
        return t;
    };

    if (!hasKeys) {
        if (!single) {
            throw LoadError(p.Key("property"),
                            "an oscillator drives one axis, such as \"" + property + ".y\"");
        }
        JsonPath op = p.Key("oscillator");
        const Json& o = j["oscillator"];
        anim::RequireObject(o, op);
        anim::OnlyKeys(o, op, {"amplitude", "frequency", "phase", "offset"});
        Oscillator osc;
        osc.amplitude = anim::RequireNumber(o, "amplitude", op);
        osc.frequency = anim::Number(o, "frequency", op, 1);
        osc.phase = anim::Number(o, "phase", op, 0);
        osc.offset = anim::Number(o, "offset", op, 0);
        addChecked(*single).oscillator = osc;
        return;
    }

    JsonPath kp = p.Key("keys");
    const Json& keys = j["keys"];
    anim::RequireArray(keys, kp);
    if (keys.empty()) {
        throw LoadError(kp, "a track needs at least one key");
    }
    int axes = single ? 1 : 3;
    // One column of keys per axis; a single channel fills only the first.
    std::vector<Keyframe> columns[3];
    for (size_t i = 0; i < keys.size(); ++i) {
        JsonPath ep = kp.Index(static_cast<int>(i));
        const Json& k = keys[i];
        if (!k.is_array() || k.size() != 2) {
            throw LoadError(ep, "expected a key [time, value], got " + JsonKind(k));
        }
        float t = anim::AsNumber(k[0], ep.Index(0));
        if (t < 0) {
            throw LoadError(ep.Index(0), "key times start at 0");
        }
        if (single) {
            columns[0].push_back({t, anim::AsNumber(k[1], ep.Index(1))});
            continue;
        }
        JsonPath vp = ep.Index(1);
        if (!k[1].is_array() || k[1].size() != 3) {
            throw LoadError(vp,
                            "expected [x, y, z] for \"" + property + "\", got " + JsonKind(k[1]));
        }
        for (int a = 0; a < 3; ++a) {
            columns[a].push_back({t, anim::AsNumber(k[1][a], vp.Index(a))});
        }
    }
    for (int a = 0; a < axes; ++a) {
        Channel c = single ? *single : static_cast<Channel>(static_cast<int>(*first) + a);
        ClipTrack& t = addChecked(c);
        t.keys = std::move(columns[a]);
        // Stable, so keys that share a time keep their document order and make a jump. With [0,
        // 0], [0.5, 1], [0.5, 3] and [1, 3] the value climbs towards 1 before 0.5 and is 3 from
        // 0.5 on.
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
    }
}

}  // namespace

// With amplitude 20, frequency 1 and no phase or offset, t = 0.25 gives 20 and t = 0.75 gives -20.
float Oscillator::At(float t) const {
    return amplitude * std::sin(2.f * Mathf::PI * frequency * t + phase) + offset;
}

// An oscillator takes precedence over keys, and a track with neither yields the channel's rest
// value.
float ClipTrack::Evaluate(float t) const {
    if (oscillator) {
        return oscillator->At(t);
    }
    if (keys.empty()) {
        return RestValue(channel);
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // The returns above leave t between the first and last key times, so next is neither the first
    // key nor the end and prev exists. Keys [0, 0] and [0.2, 35] at t = 0.1 give f = 0.5 and the
    // value 17.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (t - prev->time) / span : 1.f;
    return prev->value + (next->value - prev->value) * f;
}

// For a length of 2 and t = 2.5, Loop gives 0.5, PingPong 1.5 and the other modes 2. Ending a Once
// clip is left to the player, since here it only holds its last time.
float AnimationClip::WrapTime(float t, WrapMode mode) const {
    if (mode == WrapMode::Default) {
        mode = wrapMode;
    }
    // Keeps a zero length away from Repeat and PingPong.
    if (length <= 0) {
        return 0;
    }
    switch (mode) {
        case WrapMode::Loop:
            return Mathf::Repeat(t, length);
        case WrapMode::PingPong:
            return Mathf::PingPong(t, length);
        default:
            return std::clamp(t, 0.f, length);
    }
}

bool AnimationClip::Loops(WrapMode mode) const {
    if (mode == WrapMode::Default) {
        mode = wrapMode;
    }
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

Pose AnimationClip::Sample(float t) const {
    Pose pose;
    Sample(t, pose);
    return pose;
}

// Clearing first lets a caller reuse one pose without keeping parts from an earlier sample.
void AnimationClip::Sample(float t, Pose& out, WrapMode mode) const {
    out.Clear();
    SampleLocal(WrapTime(t, mode), out);
}

void AnimationClip::SampleLocal(float t, Pose& out) const {
    for (const ClipTrack& track : tracks) {
        out.Part(track.part).Set(track.channel, track.Evaluate(t));
    }
}

// Does not look for an existing track of the same part and channel, as ReadTrack does, and leaves
// length alone, so the caller must set a length that covers the keys. The returned reference holds
// until the next track is added.
ClipTrack& AnimationClip::AddKeys(std::string part, Channel channel, std::vector<Keyframe> keys) {
    ClipTrack& t = tracks.emplace_back();
    t.part = std::move(part);
    t.channel = channel;
    t.keys = std::move(keys);
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return t;
}

ClipTrack& AnimationClip::AddOscillator(std::string part, Channel channel, Oscillator oscillator) {
    ClipTrack& t = tracks.emplace_back();
    t.part = std::move(part);
    t.channel = channel;
    t.oscillator = oscillator;
    return t;
}

std::unique_ptr<AnimationClip> AnimationClip::FromJson(const Json& doc, std::string name,
                                                       const JsonPath& path) {
    anim::RequireObject(doc, path);
    anim::OnlyKeys(doc, path, {"length", "wrapMode", "tracks"});
    auto clip = std::make_unique<AnimationClip>();
    clip->name = std::move(name);
    clip->wrapMode = ReadWrap(doc, path);
    if (anim::Has(doc, "tracks")) {
        JsonPath tp = path.Key("tracks");
        const Json& tracks = doc["tracks"];
        anim::RequireArray(tracks, tp);
        for (size_t i = 0; i < tracks.size(); ++i) {
            ReadTrack(tracks[i], tp.Index(static_cast<int>(i)), *clip);
        }
    }
    // A stated length is taken as it is, even when keys run past it; those keys then serve only as
    // interpolation targets. With length 1 and keys [0, 0] and [2, 10] the value gets no higher
    // than 5.
    if (anim::Has(doc, "length")) {
        clip->length = anim::Number(doc, "length", path, 0);
    } else {
        // Without a stated length the clip lasts until its last key.
        float last = 0;
        bool keyed = false;
        for (const ClipTrack& t : clip->tracks) {
            if (!t.keys.empty()) {
                last = std::max(last, t.keys.back().time);
                keyed = true;
            }
        }
        if (!keyed) {
            throw LoadError(path, "missing \"length\" (a clip of oscillators states its length)");
        }
        clip->length = last;
    }
    // Written as a negation so that NaN is refused too. It also catches a clip without a stated
    // length whose keys all sit at time 0.
    if (!(clip->length > 0)) {
        throw LoadError(path.Key("length"), "the length must be above 0");
    }
    return clip;
}

Ref<AnimationClip> AnimationClip::LoadAsset(std::string_view name, std::string& error) {
    return Registry::Load(
        name, {"clips", "clip", "anim"}, error,
        [](const Json& doc, std::string n) { return FromJson(doc, std::move(n)); });
}

Ref<AnimationClip> AnimationClip::Find(std::string_view name) {
    return Registry::Find(name);
}

AnimationClip& AnimationClip::Create(std::string name, float length, WrapMode wrap) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    // The clip's own mode is where the lookup of Default ends, so a clip made here must not say
    // Default itself.
    clip->wrapMode = wrap == WrapMode::Default ? WrapMode::Once : wrap;
    return Register(std::move(clip));
}

AnimationClip& AnimationClip::Register(std::unique_ptr<AnimationClip> clip) {
    return Registry::Register(std::move(clip));
}

void AnimationClip::Unregister(std::string_view name) {
    Registry::Unregister(name);
}

void AnimationClip::ClearRegistry() {
    Registry::Clear();
}

}  // namespace tf
