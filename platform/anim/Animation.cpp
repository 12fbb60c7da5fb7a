/*
 * Plays animation clips by name, keeping one AnimationState per name and blending the enabled ones
 * into a pose. Play, CrossFade and PlayQueued only change states and the queue; Advance then moves
 * fades and times on, halts finished states, starts queued ones and ends with UpdatePose.
 * EnsureStates runs before lookups, so that the clip fields have their states. The queue holds
 * plain pointers into states_, so whoever erases a state must take it out of the queue too.
 */
#include "anim/Animation.h"

#include <algorithm>

#include "anim/AnimationSystem.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace tf {

void Animation::Reflect(TypeBuilder<Animation>& t) {
    TF_FIELD(t, clip);
    TF_FIELD(t, clips);
    TF_FIELD(t, playAutomatically);
    TF_FIELD(t, wrapMode);
    t.Op("Play", &Animation::PlayOp);
    t.Op("CrossFade", &Animation::CrossFadeOp);
    t.Op("PlayQueued", &Animation::PlayQueuedOp);
    t.Op("Stop", &Animation::StopOp);
}
TF_REGISTER(Animation)

void Animation::EnsureStates() const {
    // The clip fields may be filled after the player woke (code, Instantiate):
    // every clip named there gets a state; states are never dropped here.
    bool same = synced_.size() == clips.size() + 1 && synced_[0] == clip.Get();
    // synced_[0] stands for clip and synced_[i + 1] for clips[i], so two entries in clips make
    // three pointers. The size test above keeps these indexes in range.
    for (size_t i = 0; same && i < clips.size(); ++i) {
        same = synced_[i + 1] == clips[i].Get();
    }
    if (same) {
        return;
    }
    synced_.clear();
    synced_.push_back(clip.Get());
    for (const auto& c : clips) {
        synced_.push_back(c.Get());
    }
    for (const AnimationClip* c : synced_) {
        if (!c) {
            continue;
        }
        // Matching is by name: a clip set in both clip and clips gets one state, and a different
        // clip with a known name is ignored while that state still has its own.
        auto known = std::find_if(states_.begin(), states_.end(),
                                  [&](const auto& s) { return s->name == c->name; });
        if (known != states_.end()) {
            if (!(*known)->clip) {
                (*known)->clip = const_cast<AnimationClip*>(c);  // the clip was reloaded
            }
            continue;
        }
        auto s = std::make_unique<AnimationState>();
        s->name = c->name;
        s->clip = const_cast<AnimationClip*>(c);
        s->owner_ = const_cast<Animation*>(this);
        states_.push_back(std::move(s));
    }
}

AnimationState* Animation::GetState(std::string_view name) {
    EnsureStates();
    for (const auto& s : states_) {
        if (s->name == name) {
            // Each state is its own heap object, so this pointer stays valid while states_ grows,
            // until RemoveClip erases the state.
            return s.get();
        }
    }
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    return const_cast<Animation*>(this)->GetState(name);
}

std::span<const std::unique_ptr<AnimationState>> Animation::states() const {
    EnsureStates();
    return states_;
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        return *s;
    }
    // A missing name throws here, while GetState answers null and Named logs an error.
    throw NullReferenceError("anim: Animation on \"" + gameObject().Path() + "\" has no clip \"" +
                             std::string(name) + "\"");
}

AnimationState* Animation::Named(std::string_view name, const char* what) {
    if (AnimationState* s = GetState(name)) {
        return s;
    }
    // Reported once per name: callers often ask every frame.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        Log::Error("anim: " + std::string(what) + ": Animation on \"" + gameObject().Path() +
                   "\" has no clip \"" + std::string(name) + "\"");
    }
    return nullptr;
}

void Animation::AddClip(const Ref<AnimationClip>& c, std::string name) {
    if (!c) {
        return;
    }
    // A known name only changes its clip; time, weight and layer stay as they were.
    if (AnimationState* s = GetState(name)) {
        s->clip = c;
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    s->clip = c;
    s->owner_ = this;
    states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view name) {
    // Syncing first matters: a clip whose state wasn't made yet would otherwise turn up after the
    // removal. The clip fields are left alone, so a clip still named there gets a state again when
    // they next change.
    EnsureStates();
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const auto& s) { return s->name == name; });
    if (it == states_.end()) {
        return;
    }
    // Dropped from the queue while the pointer is still valid. order_ needs no such care, since
    // UpdatePose clears it before use.
    std::erase(queue_, it->get());
    states_.erase(it);
}

int Animation::GetClipCount() const {
    EnsureStates();
    return static_cast<int>(states_.size());
}

bool Animation::Play(PlayMode mode) {
    if (!clip) {
        return false;
    }
    return Play(clip->name, mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = Named(name, "Play");
    if (!s) {
        return false;
    }
    PlayState(*s, mode);
    return true;
}

void Animation::PlayState(AnimationState& s, PlayMode mode) {
    bool all = mode == PlayMode::StopAll;
    for (const auto& other : states_) {
        // With StopSameLayer, starting a state on layer 0 leaves one on layer 1 running; StopAll
        // halts both.
        if (other.get() != &s && other->enabled && (all || other->layer == s.layer)) {
            other->Halt();
        }
    }
    DropQueued(s.layer, all);
    s.Begin();
    s.weight = 1;
    // Cancels a fade in progress, which would otherwise let Advance pull the weight away from 1.
    s.fadeRate_ = 0;
    s.stopWhenFaded_ = false;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = Named(name, "CrossFade");
    if (!s) {
        return;
    }
    if (fadeLength <= 0) {
        PlayState(*s, mode);
        return;
    }
    bool all = mode == PlayMode::StopAll;
    // A state that is already playing keeps its time and fades on from its present weight, so
    // repeating the call doesn't make it jump.
    if (!s->enabled) {
        s->time = 0;
        s->weight = 0;
        s->Begin();
    }
    s->FadeTo(1, fadeLength, false);
    for (const auto& other : states_) {
        if (other.get() != s && other->enabled && (all || other->layer == s->layer)) {
            other->FadeTo(0, fadeLength, true);
        }
    }
    DropQueued(s->layer, all);
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode mode) {
    AnimationState* s = Named(name, "PlayQueued");
    if (!s) {
        return nullptr;
    }
    if (mode == QueueMode::PlayNow) {
        // PlayState spares the state it is given, so one that is already running has to be halted
        // here.
        s->Halt();
        PlayState(*s, PlayMode::StopSameLayer);
    } else if (!LayerBusy(s->layer)) {
        PlayState(*s, PlayMode::StopSameLayer);
    } else {
        // A playing state makes its own layer busy, so queueing it again lets it follow itself.
        // The same state may be in the queue several times.
        queue_.push_back(s);
    }
    return s;
}

void Animation::DropQueued(int layer, bool all) {
    std::erase_if(queue_, [&](const AnimationState* q) { return all || q->layer == layer; });
}

bool Animation::LayerBusy(int layer) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const auto& s) { return s->enabled && s->layer == layer; });
}

void Animation::Stop() {
    EnsureStates();
    for (const auto& s : states_) {
        s->Halt();
    }
    queue_.clear();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->Halt();
        // Without this, Advance would start the stopped state as soon as its layer was free.
        std::erase(queue_, s);
    }
}

void Animation::Rewind() {
    EnsureStates();
    for (const auto& s : states_) {
        s->time = 0;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    EnsureStates();
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Advance(float dt) {
    EnsureStates();
    for (const auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) {
            continue;
        }
        if (!s.clip) {
            // The clip went away (its registry entry was replaced).
            s.Halt();
            continue;
        }
        if (s.fadeRate_ > 0) {
            // With a rate of 4 per second and dt 0.05 the weight moves by at most 0.2. MoveTowards
            // stops at the target instead of passing it, which the exact comparison below relies
            // on.
            s.weight = Mathf::MoveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * dt);
            if (s.weight == s.fadeTarget_) {
                s.fadeRate_ = 0;
                if (s.stopWhenFaded_ && s.weight <= 0) {
                    s.Halt();
                    continue;
                }
            }
        }
        s.time += dt * s.speed;
        // Only WrapMode::Once ends by itself. Backwards play ends at 0 rather than at the length:
        // at speed -1, time 0.05 and dt 0.1 give -0.05, and the state is halted.
        if (s.EffectiveWrapMode() == WrapMode::Once &&
            (s.speed >= 0 ? s.time >= s.length() : s.time <= 0)) {
            s.Halt();
        }
    }
    // Queued states start, in the order they were queued, once their layer is free.
    for (size_t i = 0; i < queue_.size();) {
        AnimationState* q = queue_[i];
        // This runs after the loop above, so a state that ended in this step makes room at once.
        // The layer is tested anew for each entry, which takes states just started into account.
        if (LayerBusy(q->layer)) {
            ++i;
            continue;
        }
        // i stays put, because the next entry has moved into this place.
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        q->Begin();
        q->weight = 1;
    }
    UpdatePose();
}

void Animation::UpdatePose() {
    order_.clear();
    for (const auto& s : states_) {
        // A state at weight 0 keeps advancing but adds nothing to the pose.
        if (s->enabled && s->weight > 0 && s->clip) {
            order_.push_back(s.get());
        }
    }
    // Higher layers come first, and the stable sort keeps the states_ order within a layer: a, b,
    // c on layers 0, 2, 0 become b, a, c. The loop below needs each layer's states side by side.
    std::stable_sort(
        order_.begin(), order_.end(),
        [](const AnimationState* a, const AnimationState* b) { return a->layer > b->layer; });
    blender_.Begin();
    for (size_t i = 0; i < order_.size();) {
        int layer = order_[i]->layer;
        blender_.BeginLayer();
        // Shares i with the outer loop, so each outer round consumes one whole layer.
        for (; i < order_.size() && order_[i]->layer == layer; ++i) {
            const AnimationState& s = *order_[i];
            // Advance lets s.time run past the clip's length; only the time used for sampling is
            // wrapped.
            blender_.Add(*s.clip, s.clip->WrapTime(s.time, s.EffectiveWrapMode()), s.weight,
                         s.mixingParts());
        }
        blender_.EndLayer();
    }
    blender_.Finish(pose_);
}

void Animation::OnEnable() {
    Engine::Current().System<AnimationSystem>().Add(*this);
    // Disabling doesn't halt the states, so a player enabled again in the middle of a clip carries
    // on instead of starting its default clip.
    if (playAutomatically && clip && !isPlaying()) {
        Play();
    }
}

void Animation::OnDisable() {
    // At shutdown the engine or the system may be gone already, and then there is nothing to
    // unregister from.
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* system = e->FindSystem<AnimationSystem>()) {
            system->Remove(*this);
        }
    }
}

}  // namespace tf
