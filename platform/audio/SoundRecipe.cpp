/*
 * Renders a JSON recipe into mono samples by walking its node tree. Node checks one node, gets its
 * samples from Tone, Noise or Children, then applies low-pass, envelope and gain in that order.
 * Children calls Node again for each entry and lets Place add the results together. One Context
 * passes through the whole walk with the sample rate and a running node count. Faults in the
 * recipe throw LoadError with the path reached so far, and samples may go beyond -1..1 until
 * RenderSoundRecipe clamps the finished sound.
 */
#include "audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace tf {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSeconds = 30;
// The top node has depth 0, so 17 levels pass. The limit bounds the recursion between Node and
// Children.
constexpr int kMaxDepth = 16;
constexpr int kMaxNodes = 4096;
// Leaves without an envelope fade in and out over this long, so they do not click.
constexpr double kEdgeFade = 0.002;

using Buffer = std::vector<float>;

// The rate must be set before the walk starts, because lengths, pitches and filter coefficients
// are derived from it. The count covers the whole tree, not one branch.
struct Context {
    int rate = 22050;
    int nodes = 0;
};

// Callers check that j is an object first, since only object entries have keys.
void OnlyKeys(const Json& j, const JsonPath& p, std::initializer_list<std::string_view> keys) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            throw LoadError(p.Key(it.key()), "unknown key \"" + it.key() + "\"");
        }
    }
}

// std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5". For 30 the
// zeros are stripped back to "30." and then the point goes; the zero before the point stays.
std::string Short(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

double Checked(const Json& v, const JsonPath& p, double lo, double hi) {
    if (!v.is_number()) {
        throw LoadError(p, "expected a number, got " + JsonKind(v));
    }
    double d = v.get<double>();
    // Both bounds are allowed. NaN would pass the two comparisons, so it needs the finite test.
    if (!std::isfinite(d) || d < lo || d > hi) {
        throw LoadError(p, "expected a number from " + Short(lo) + " to " + Short(hi));
    }
    return d;
}

// The fallback is not held to lo and hi, so a caller that knows the key is present can pass a
// plain 0.
double Number(const Json& j, std::string_view key, const JsonPath& p, double fallback, double lo,
              double hi) {
    auto it = j.find(std::string(key));
    return it == j.end() ? fallback : Checked(*it, p.Key(key), lo, hi);
}

size_t Frames(double seconds, const Context& ctx) {
    // Rounds to the nearest frame: 0.25 s at 22050 is 5512.5 and gives 5513. A time under half a
    // frame gives 0.
    return static_cast<size_t>(std::llround(seconds * ctx.rate));
}

void CheckLength(size_t frames, const Context& ctx, const JsonPath& p) {
    if (static_cast<double>(frames) > kMaxSeconds * ctx.rate) {
        throw LoadError(p, "the sound would last more than 30 seconds");
    }
}

// Expects a phase from 0 up to but not including 1. The triangle starts at 1, passes 0 at phase
// 0.25 and reaches -1 at 0.5. Other names fall through to sine, so Tone rejects unknown shapes
// beforehand.
float Wave(std::string_view shape, double phase) {
    if (shape == "square") {
        return phase < 0.5 ? 1.f : -1.f;
    }
    if (shape == "saw") {
        return static_cast<float>(2 * phase - 1);
    }
    if (shape == "triangle") {
        return static_cast<float>(4 * std::abs(phase - 0.5) - 1);
    }
    return static_cast<float>(std::sin(2 * kPi * phase));
}

Buffer Tone(const Json& node, const JsonPath& p, double duration, const Context& ctx) {
    double nyquist = ctx.rate / 2.0;
    double from = 0;
    double to = 0;
    std::string shape = "sine";
    if (node.is_number()) {
        from = to = Checked(node, p, 1, nyquist);
    } else if (node.is_object()) {
        OnlyKeys(node, p, {"frequency", "to", "shape"});
        if (!node.contains("frequency")) {
            throw LoadError(p, "missing \"frequency\"");
        }
        from = Number(node, "frequency", p, 0, 1, nyquist);
        // Without "to" the sweep ends where it starts, which gives a steady pitch.
        to = Number(node, "to", p, from, 1, nyquist);
        if (node.contains("shape")) {
            if (!node["shape"].is_string()) {
                throw LoadError(p.Key("shape"),
                                "expected a string, got " + JsonKind(node["shape"]));
            }
            shape = node["shape"].get<std::string>();
            if (shape != "sine" && shape != "square" && shape != "saw" && shape != "triangle") {
                throw LoadError(p.Key("shape"),
                                "unknown shape \"" + shape + "\" (sine, square, saw or triangle)");
            }
        }
    } else {
        throw LoadError(p, "expected a frequency or {\"frequency\": ...}, got " + JsonKind(node));
    }
    Buffer out(Frames(duration, ctx));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Dividing by the size keeps t below 1, so the last frame stops just short of "to".
        double t = out.size() > 1 ? static_cast<double>(i) / static_cast<double>(out.size()) : 0;
        out[i] = Wave(shape, phase);
        // Adding up the phase keeps the wave unbroken while the frequency changes. At 22050, 441
        // Hz adds 0.02 a frame, a cycle of 50 frames; dropping the whole part keeps Wave's input
        // in range.
        phase += (from + (to - from) * t) / ctx.rate;
        phase -= std::floor(phase);
    }
    return out;
}

Buffer Noise(const Json& node, const JsonPath& p, double duration, const Context& ctx) {
    uint32_t seed = 1;
    if (node.is_object()) {
        OnlyKeys(node, p, {"seed"});
        seed = static_cast<uint32_t>(Number(node, "seed", p, 1, 0, 4294967295.0));
    } else if (!node.is_boolean()) {
        throw LoadError(p, "expected {} or {\"seed\": n}, got " + JsonKind(node));
    }
    // Xorshift never leaves a state of 0, so seed 0 is swapped for a fixed nonzero value.
    uint32_t state = seed ? seed : 0x9e3779b9u;
    Buffer out(Frames(duration, ctx));
    for (float& s : out) {
        // xorshift32: the same recipe always renders the same burst.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        s = static_cast<float>(state / 2147483647.5 - 1.0);
    }
    return out;
}

// Attack, decay and release are turned into frames. The release is counted back from the end of
// the buffer, so an envelope never lengthens a sound: with 1000 frames and a release of 200, it
// begins at frame 800.
void Envelope(Buffer& b, const Json& node, const JsonPath& p, const Context& ctx) {
    if (!node.is_object()) {
        throw LoadError(p, "expected an object, got " + JsonKind(node));
    }
    OnlyKeys(node, p, {"attack", "decay", "sustain", "release"});
    double attack = Number(node, "attack", p, 0.005, 0, kMaxSeconds) * ctx.rate;
    double decay = Number(node, "decay", p, 0, 0, kMaxSeconds) * ctx.rate;
    double sustain = Number(node, "sustain", p, 1, 0, 1);
    double release = Number(node, "release", p, 0.01, 0, kMaxSeconds) * ctx.rate;
    double n = static_cast<double>(b.size());
    double gateEnd = std::max(0.0, n - release);
    // The strict comparisons also guard the divisions: with an attack or decay of 0 its branch is
    // never taken. Halfway through a decay to 0.3 the level is 1 - 0.7 * 0.5 = 0.65.
    auto held = [&](double t) {
        if (t < attack) {
            return t / attack;
        }
        if (t < attack + decay) {
            return 1 - (1 - sustain) * (t - attack) / decay;
        }
        return sustain;
    };
    // The release starts from the level actually reached, so cutting an attack or decay short
    // causes no jump.
    double releaseFrom = held(gateEnd);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i);
        // With a release of 0, gateEnd equals the size and the division is not reached.
        double level = t < gateEnd ? held(t) : releaseFrom * (1 - (t - gateEnd) / release);
        b[i] *= static_cast<float>(std::max(0.0, level));
    }
}

void EdgeFade(Buffer& b, const Context& ctx) {
    // Half the buffer is the most each fade may take, so the two do not overlap. At 22050 the fade
    // is 44 frames; a buffer of one sample is left as it is.
    size_t n = std::min(b.size() / 2, Frames(kEdgeFade, ctx));
    for (size_t i = 0; i < n; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= f;
        b[b.size() - 1 - i] *= f;
    }
}

// Each output moves from the previous one towards the input by the share a. At 22050 a cutoff of
// 2500 gives about 0.51; lower cutoffs give smaller steps and a duller sound.
void LowPass(Buffer& b, double cutoff, const Context& ctx) {
    double a = 1 - std::exp(-2 * kPi * cutoff / ctx.rate);
    double y = 0;
    for (float& s : b) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void Place(Buffer& into, const Buffer& part, size_t at, const Context& ctx, const JsonPath& p) {
    // The length is checked before the buffer grows, so an overlong sound is refused without being
    // allocated. Growth fills with zeros, which leaves gaps silent.
    CheckLength(at + part.size(), ctx, p);
    if (into.size() < at + part.size()) {
        into.resize(at + part.size());
    }
    for (size_t i = 0; i < part.size(); ++i) {
        into[at + i] += part[i];
    }
}

// Declared ahead because Children and Node call each other.
Buffer Node(const Json& j, const JsonPath& p, Context& ctx, int depth, bool top);

Buffer Children(const Json& list, const JsonPath& p, Context& ctx, int depth, bool sequence) {
    if (!list.is_array()) {
        throw LoadError(p, "expected an array of sounds, got " + JsonKind(list));
    }
    Buffer out;
    size_t cursor = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        JsonPath cp = p.Index(static_cast<int>(i));
        const Json& child = list[i];
        Buffer part = Node(child, cp, ctx, depth + 1, false);
        size_t start =
            child.is_object() ? Frames(Number(child, "start", cp, 0, 0, kMaxSeconds), ctx) : 0;
        // In a mix "start" counts from the beginning of the group, in a sequence from the end of
        // the previous part. After a part of 100 frames, a start of 20 frames puts the next at
        // 120.
        size_t at = sequence ? cursor + start : start;
        Place(out, part, at, ctx, cp);
        cursor = at + part.size();
    }
    return out;
}

Buffer Node(const Json& j, const JsonPath& p, Context& ctx, int depth, bool top) {
    if (!j.is_object()) {
        throw LoadError(p, "expected a sound object, got " + JsonKind(j));
    }
    if (depth > kMaxDepth) {
        throw LoadError(p, "sounds nest too deeply");
    }
    // Counted before rendering, so a recipe over the limit stops at the first node too many.
    if (++ctx.nodes > kMaxNodes) {
        throw LoadError(p, "too many sounds in one recipe");
    }
    // "sampleRate" belongs to the top node alone, and "start" to nodes inside a group.
    if (top) {
        OnlyKeys(j, p,
                 {"sampleRate", "tone", "noise", "mix", "sequence", "duration", "gain", "envelope",
                  "lowpass"});
    } else {
        OnlyKeys(j, p,
                 {"start", "tone", "noise", "mix", "sequence", "duration", "gain", "envelope",
                  "lowpass"});
    }
    const char* kind = nullptr;
    for (const char* k : {"tone", "noise", "mix", "sequence"}) {
        if (j.contains(k)) {
            if (kind) {
                throw LoadError(p, "a sound is one of tone, noise, mix or sequence");
            }
            kind = k;
        }
    }
    if (!kind) {
        throw LoadError(p, "a sound needs \"tone\", \"noise\", \"mix\" or \"sequence\"");
    }
    std::string_view k = kind;
    bool leaf = k == "tone" || k == "noise";
    if (leaf && !j.contains("duration")) {
        throw LoadError(p, "missing \"duration\"");
    }
    // For a group, 0 merely means that no duration was given; the contains test below decides
    // whether it is used.
    double duration = Number(j, "duration", p, 0, 0, kMaxSeconds);
    if (leaf && duration <= 0) {
        throw LoadError(p.Key("duration"), "the duration must be above 0");
    }

    Buffer b;
    JsonPath kp = p.Key(k);
    if (k == "tone") {
        b = Tone(j["tone"], kp, duration, ctx);
    } else if (k == "noise") {
        b = Noise(j["noise"], kp, duration, ctx);
    } else {
        b = Children(j[std::string(k)], kp, ctx, depth, k == "sequence");
        if (j.contains("duration")) {
            // A group's duration cuts it or pads it with silence. This comes before the envelope,
            // so the release is measured from the new end.
            b.resize(Frames(duration, ctx));
        }
    }
    // Filtering comes before the envelope, so the filter cannot smear the envelope's edges.
    if (j.contains("lowpass")) {
        LowPass(b, Number(j, "lowpass", p, 0, 1, ctx.rate / 2.0), ctx);
    }
    if (j.contains("envelope")) {
        Envelope(b, j["envelope"], p.Key("envelope"), ctx);
    } else if (leaf) {
        // An envelope takes the place of the short fade. Groups get none, as their leaves have
        // shaped their own ends.
        EdgeFade(b, ctx);
    }
    float gain = static_cast<float>(Number(j, "gain", p, 1, 0, 16));
    for (float& s : b) {
        s *= gain;
    }
    return b;
}

}  // namespace

RenderedSound RenderSoundRecipe(const Json& recipe, const JsonPath& path) {
    Context ctx;
    if (recipe.is_object()) {
        // Read ahead of the walk, which depends on it; a fraction is cut off. A recipe that is not
        // an object skips this and is refused by Node.
        ctx.rate = static_cast<int>(Number(recipe, "sampleRate", path, 22050, 8000, 48000));
    }
    RenderedSound out;
    out.sampleRate = ctx.rate;
    out.samples = Node(recipe, path, ctx, 0, true);
    for (float& s : out.samples) {
        // Clamping waits until the end, so loud parts can still be lowered by the gain of an
        // enclosing group.
        s = std::clamp(s, -1.f, 1.f);
    }
    // Reached by an empty mix, for example, or by a duration that rounds to 0 frames.
    if (out.samples.empty()) {
        throw LoadError(path, "the sound is empty");
    }
    return out;
}

}  // namespace tf
