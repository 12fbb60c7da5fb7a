#pragma once

#include "core/Component.h"

namespace tf {

// The ears of the scene (usually on the main camera) and the game's master
// controls. volume scales everything the mixer plays (0..1, clamped); pause
// holds every voice where it is, except those of sources that ignore it.
class AudioListener : public Behaviour {
public:
    TF_COMPONENT(AudioListener, Behaviour)

    static float volume() { return volume_; }
    static void SetVolume(float value);
    static inline bool pause = false;
    // Full volume, not paused, no listener: how every new engine starts.
    static void Reset();

    // The listener that spatial sounds are heard from: the last one enabled,
    // or null when none is.
    static AudioListener* active() { return active_.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline float volume_ = 1;
    static inline Ref<AudioListener> active_;
};

}  // namespace tf
