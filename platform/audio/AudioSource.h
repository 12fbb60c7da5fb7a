#pragma once

#include <cstdint>

#include "audio/AudioClip.h"
#include "core/Component.h"

namespace tf {

// Plays sounds from a place in the scene: its own clip (Play, Pause, Stop,
// optionally looping) and any number of overlapping one-shots. Its voices
// follow its volume, pitch and mute as they change, stop when it is disabled
// or destroyed, and run on real time: a time scale near 0 (the paused game)
// does not stop them; AudioListener::pause does.
class AudioSource : public Behaviour {
public:
    TF_COMPONENT(AudioSource, Behaviour)

    Ref<AudioClip> clip;
    float volume = 1;  // used clamped to 0..1
    float pitch = 1;   // playback rate, used clamped to 0..3
    bool loop = false;
    bool playOnAwake = true;  // play the clip whenever the source is enabled
    bool mute = false;
    float spatialBlend = 0;   // 0: heard as is; 1: attenuated and panned by distance
    float minDistance = 1;    // full volume up to here
    float maxDistance = 500;  // attenuation stops growing beyond here
    bool ignoreListenerPause = false;

    // (Re)starts the clip from its beginning.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever is playing.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1);

    // The clip or a one-shot is playing (not paused).
    bool isPlaying() const;
    // Seconds into the source's own clip; 0 when it is not playing.
    float time() const;
    void SetTime(float seconds);
    // The source's voices in the mixer, the clip's and the one-shots'.
    int VoiceCount() const;
    // volume as the mixer uses it (0 when muted).
    float EffectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what);
    uint32_t voice_ = 0;
    bool warned_ = false;
};

}  // namespace tf
