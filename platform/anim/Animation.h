#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimationClip.h"
#include "anim/AnimationState.h"
#include "anim/Pose.h"
#include "core/Component.h"

namespace tf {

// Which states Play and CrossFade stop: those on the played state's layer, or all.
enum class PlayMode { StopSameLayer, StopAll };
// PlayQueued: wait until the layer's other states have ended, or start now.
enum class QueueMode { CompleteOthers, PlayNow };

// The legacy clip player: one state per clip, played by name, with speed,
// layers, cross-fades, queues and mixing transforms. The animation system
// advances it every frame by the game's frame time; its blended pose is what
// the renderer puts on the model.
class Animation : public Behaviour {
public:
    TF_COMPONENT(Animation, Behaviour)

    Ref<AnimationClip> clip;  // the default clip
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;          // play the default clip when enabled
    WrapMode wrapMode = WrapMode::Default;  // for states that say Default

    // Plays the default clip, or a clip by name, at full weight; the other
    // states on its layer (or all, with StopAll) stop. A state that is
    // already playing keeps its time. False when there is no such clip.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in and the others on its layer out over fadeLength seconds.
    void CrossFade(std::string_view name, float fadeLength = 0.3f,
                   PlayMode mode = PlayMode::StopSameLayer);
    // Plays the state once the states of its layer have ended (CompleteOthers)
    // or at once from its start (PlayNow).
    AnimationState* PlayQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of a clip. operator[] treats an unknown name like a missing
    // reference (NullReferenceError, which the engine logs).
    AnimationState& operator[](std::string_view name);
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    std::span<const std::unique_ptr<AnimationState>> states() const;

    void AddClip(const Ref<AnimationClip>& clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const;

    // The blend of every playing state, layer by layer.
    const Pose& pose() const { return pose_; }

    // Moves every playing state on by dt seconds (the animation system
    // calls this once a frame with the game's frame time).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureStates() const;
    AnimationState* Named(std::string_view name, const char* what);
    void PlayState(AnimationState& s, PlayMode mode);
    void DropQueued(int layer, bool all);
    bool LayerBusy(int layer) const;
    void UpdatePose();

    bool PlayOp(const std::string& name) { return Play(name); }
    void CrossFadeOp(const std::string& name, float fade) { CrossFade(name, fade); }
    void PlayQueuedOp(const std::string& name) { PlayQueued(name); }
    void StopOp() { Stop(); }

    mutable std::vector<std::unique_ptr<AnimationState>> states_;
    mutable std::vector<const AnimationClip*> synced_;  // the clip fields last seen
    std::vector<AnimationState*> queue_;
    std::vector<std::string> reported_;
    std::vector<const AnimationState*> order_;
    PoseBlender blender_;
    Pose pose_;
};

}  // namespace tf
