/*
 * Maps channel names to channels, stores poses by part name and blends clip samples into a pose.
 * PoseBlender samples a clip into scratch_, adds the weighted values to per-part slots, folds
 * those sums into the result at EndLayer and writes the outcome in Finish. Pose and PoseBlender
 * share one storage scheme: entries below count_ are live, and those above it are kept for reuse.
 */
#include "anim/Pose.h"

#include <algorithm>

#include "anim/AnimationClip.h"

namespace tf {
namespace {
// Indexed by the Channel value, so the order must match the enum; both lookups below rely on it.
constexpr std::string_view kChannelNames[kChannelCount] = {
    "position.x", "position.y", "position.z", "rotation.x", "rotation.y",
    "rotation.z", "scale.x",    "scale.y",    "scale.z",
};
}  // namespace

std::optional<Channel> ChannelFromName(std::string_view name) {
    for (int i = 0; i < kChannelCount; ++i) {
        if (kChannelNames[i] == name) {
            return static_cast<Channel>(i);
        }
    }
    return std::nullopt;
}

std::string_view ChannelName(Channel c) {
    return kChannelNames[static_cast<size_t>(c)];
}

void Pose::Clear() {
    count_ = 0;
}

// The returned reference holds until the next call that adds a part, because growing parts_ can
// move its entries.
PartPose& Pose::Part(std::string_view name) {
    for (size_t i = 0; i < count_; ++i) {
        if (parts_[i].part == name) {
            return parts_[i];
        }
    }
    if (count_ == parts_.size()) {
        parts_.emplace_back();
    }
    PartPose& p = parts_[count_++];
    p.part.assign(name);
    // A reused entry still carries its old values and mask, so both are put back to rest here.
    for (int c = 0; c < kChannelCount; ++c) {
        p.values[c] = RestValue(static_cast<Channel>(c));
    }
    p.mask = 0;
    return p;
}

const PartPose* Pose::Find(std::string_view name) const {
    for (size_t i = 0; i < count_; ++i) {
        if (parts_[i].part == name) {
            return &parts_[i];
        }
    }
    return nullptr;
}

float Pose::Get(std::string_view part, Channel c) const {
    const PartPose* p = Find(part);
    return p && p->Drives(c) ? p->Get(c) : RestValue(c);
}

void PoseBlender::Begin() {
    count_ = 0;
}

PoseBlender::Slot& PoseBlender::SlotFor(std::string_view part) {
    for (size_t i = 0; i < count_; ++i) {
        if (slots_[i].part == part) {
            return slots_[i];
        }
    }
    if (count_ == slots_.size()) {
        slots_.emplace_back();
    }
    Slot& s = slots_[count_++];
    s.part.assign(part);
    s.layerSum.fill(0);
    s.layerWeight.fill(0);
    s.result.fill(0);
    // The whole weight is still free, so a part first met in a lower layer is not reduced by upper
    // layers that never touched it.
    s.remaining.fill(1);
    s.mask = 0;
    return s;
}

// Clears only the per-layer sums. result and remaining carry over, as they hold what the layers
// above have already taken.
void PoseBlender::BeginLayer() {
    for (size_t i = 0; i < count_; ++i) {
        slots_[i].layerSum.fill(0);
        slots_[i].layerWeight.fill(0);
    }
}

void PoseBlender::Add(const AnimationClip& clip, float localTime, float weight,
                      const std::vector<std::string>* parts) {
    if (weight <= 0) {
        return;
    }
    scratch_.Clear();
    clip.SampleLocal(localTime, scratch_);
    for (const PartPose& p : scratch_.parts()) {
        if (parts && std::find(parts->begin(), parts->end(), p.part) == parts->end()) {
            continue;
        }
        Slot& s = SlotFor(p.part);
        for (int c = 0; c < kChannelCount; ++c) {
            // Weight is counted per channel, so a clip that drives only rotation does not dilute
            // the position of another clip in the layer.
            if (p.Drives(static_cast<Channel>(c))) {
                s.layerSum[c] += weight * p.values[c];
                s.layerWeight[c] += weight;
            }
        }
    }
}

void PoseBlender::EndLayer() {
    for (size_t i = 0; i < count_; ++i) {
        Slot& s = slots_[i];
        for (int c = 0; c < kChannelCount; ++c) {
            float w = s.layerWeight[c];
            if (w <= 0 || s.remaining[c] <= 0) {
                continue;
            }
            // Say the top layer gives 8 at weight 0.25: result is 2 and remaining 0.75. The next
            // layer adds 2 at weight 0.5 and 6 at weight 1.5, so layerSum is 10, w is 2 and the
            // average 5. Its share is 1 * 0.75, which brings result to 5.75 and remaining to 0,
            // and lower layers are then skipped.
            float share = std::min(w, 1.f) * s.remaining[c];
            s.result[c] += share * (s.layerSum[c] / w);
            s.remaining[c] -= share;
            s.mask |= ChannelBit(static_cast<Channel>(c));
        }
    }
}

void PoseBlender::Finish(Pose& out) {
    out.Clear();
    for (size_t i = 0; i < count_; ++i) {
        const Slot& s = slots_[i];
        if (s.mask == 0) {
            continue;
        }
        PartPose& p = out.Part(s.part);
        for (int c = 0; c < kChannelCount; ++c) {
            auto ch = static_cast<Channel>(c);
            if (s.mask & ChannelBit(ch)) {
                // The leftover weight goes to the rest value: a scale of 3 blended at 0.5 gives
                // 1.5 + 0.5 * 1 = 2. Channels outside the mask are not set, so the pose does not
                // claim to drive them.
                p.Set(ch, s.result[c] + s.remaining[c] * RestValue(ch));
            }
        }
    }
}

}  // namespace tf
