#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace tf {

class AnimationClip;

// One scalar that a clip track can drive on a part of a model.
enum class Channel : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
};
inline constexpr int kChannelCount = 9;

// "position.x", "rotation.y", "scale.z"...
std::optional<Channel> ChannelFromName(std::string_view name);
std::string_view ChannelName(Channel c);
// The value of a channel that nothing drives: no offset, unit scale.
constexpr float RestValue(Channel c) {
    return c >= Channel::ScaleX ? 1.f : 0.f;
}
constexpr uint16_t ChannelBit(Channel c) {
    return static_cast<uint16_t>(1u << static_cast<unsigned>(c));
}

// What animation does to one named part of a model, relative to the part's
// rest pose from the model: a position offset, a rotation offset in Euler
// degrees (applied after the rest rotation) and a scale factor. Channels that
// are not in mask keep their rest value.
struct PartPose {
    std::string part;
    std::array<float, kChannelCount> values{0, 0, 0, 0, 0, 0, 1, 1, 1};
    uint16_t mask = 0;

    bool Drives(Channel c) const { return (mask & ChannelBit(c)) != 0; }
    float Get(Channel c) const { return values[static_cast<size_t>(c)]; }
    void Set(Channel c, float v) {
        values[static_cast<size_t>(c)] = v;
        mask |= ChannelBit(c);
    }
    Vector3 position() const { return {values[0], values[1], values[2]}; }
    Vector3 eulerAngles() const { return {values[3], values[4], values[5]}; }
    Quaternion rotation() const { return Quat::Euler(eulerAngles()); }
    Vector3 scale() const { return {values[6], values[7], values[8]}; }
};

// A set of part poses by part name. Clearing keeps the storage, so a pose
// that is rebuilt every frame settles without allocating.
class Pose {
public:
    void Clear();
    // The entry for a part, added at rest when absent.
    PartPose& Part(std::string_view name);
    const PartPose* Find(std::string_view name) const;
    // The channel's value, or its rest value when the pose does not drive it.
    float Get(std::string_view part, Channel c) const;
    std::span<const PartPose> parts() const { return {parts_.data(), count_}; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::vector<PartPose> parts_;
    size_t count_ = 0;
};

// Blends clip samples into one pose, layer by layer, from the highest layer
// down: a layer takes its share of the weight that the layers above left over
// (per channel), and whatever is still left keeps the rest value. Within one
// layer, weights that add up to more than 1 are normalised.
//
//   blender.Begin();
//   blender.BeginLayer(); blender.Add(clip, t, w); ...; blender.EndLayer();
//   blender.Finish(pose);
class PoseBlender {
public:
    void Begin();
    void BeginLayer();
    // Samples the clip at a clip-local time (already wrapped) with a weight.
    // parts, when given, limits the sample to those part names.
    void Add(const AnimationClip& clip, float localTime, float weight,
             const std::vector<std::string>* parts = nullptr);
    void EndLayer();
    void Finish(Pose& out);

private:
    struct Slot {
        std::string part;
        std::array<float, kChannelCount> layerSum{};
        std::array<float, kChannelCount> layerWeight{};
        std::array<float, kChannelCount> result{};
        std::array<float, kChannelCount> remaining{};
        uint16_t mask = 0;
    };
    Slot& SlotFor(std::string_view part);

    std::vector<Slot> slots_;
    size_t count_ = 0;
    Pose scratch_;
};

}  // namespace tf
