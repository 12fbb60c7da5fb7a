#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "audio/AudioClip.h"
#include "core/Object.h"

namespace tf {

class AudioSource;

// One sound being played: a clip, where in it the voice is, and the source
// whose volume, pitch, loop and position it follows.
struct Voice {
    uint32_t id = 0;
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    double position = 0;  // in frames of the clip
    float volumeScale = 1;
    bool oneShot = false;  // one-shots never loop and overlap the source's clip
    bool paused = false;
};

// Owns every voice. The audio system moves them on once a frame by real
// time; an output takes mixed samples of the voices as they stand.
class Mixer {
public:
    // Beyond this many voices, the oldest one-shot (else the oldest voice) gives way.
    static constexpr size_t kMaxVoices = 64;

    uint32_t Start(AudioSource& source, const Ref<AudioClip>& clip, float volumeScale,
                   bool oneShot);
    void Stop(uint32_t id);
    void StopAll(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    void Clear() { voices_.clear(); }

    const Voice* Find(uint32_t id) const;
    Voice* Find(uint32_t id);
    std::span<const Voice> voices() const { return voices_; }
    size_t VoiceCount() const { return voices_.size(); }
    size_t VoiceCount(const AudioSource& source) const;
    // A voice of the source that is not paused.
    bool IsPlaying(const AudioSource& source) const;

    // What the listener hears of a voice: listener volume x source volume
    // (0..1, nothing when muted) x one-shot scale x distance attenuation.
    float Gain(const Voice& v) const;
    // -1 (left) .. 1 (right), from the source's place around the listener.
    float Pan(const Voice& v) const;

    // Moves every playing voice on by seconds of real time; voices that
    // reach the end of a clip they do not loop are dropped, and so are those
    // whose source or clip is gone.
    void Advance(float seconds);
    // Mixes the voices from where they stand into out (interleaved,
    // channels 1 or 2, overwritten), without moving them.
    void Mix(std::span<float> out, int channels, int sampleRate) const;

private:
    bool Held(const Voice& v) const;
    std::vector<Voice> voices_;
    uint32_t nextId_ = 1;
};

}  // namespace tf
