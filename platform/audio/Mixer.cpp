/*
 * Keeps the list of playing voices and mixes them into sample blocks. Mix is const and works from
 * a copy of each voice's position; Advance alone moves the voices on and drops finished ones, so
 * the sound for a stretch of time must be mixed before advancing over it. Both use the same Held,
 * Pitch and Loops rules, which read the source and listener live, so changes to them affect voices
 * that are already playing.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "core/Transform.h"

namespace tf {
namespace {
bool Loops(const Voice& v) {
    const AudioSource* s = v.source.Get();
    // One-shots never loop, even when their source does; otherwise they would not end by
    // themselves.
    return !v.oneShot && s && s->loop;
}
float Pitch(const Voice& v) {
    const AudioSource* s = v.source.Get();
    return s ? std::clamp(s->pitch, 0.f, 3.f) : 1.f;
}
}  // namespace

uint32_t Mixer::Start(AudioSource& source, const Ref<AudioClip>& clip, float volumeScale,
                      bool oneShot) {
    if (voices_.size() >= kMaxVoices) {
        // Voices are appended, so the first match is the oldest one-shot. A source's main clip is
        // pushed out only when there is no one-shot to drop.
        auto oldest =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    Voice& v = voices_.emplace_back();
    v.id = nextId_++;
    // Ids skip 0 when the counter wraps, since AudioSource uses 0 for having no voice.
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    v.source = &source;
    v.clip = clip;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    return v.id;
}

void Mixer::Stop(uint32_t id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void Mixer::SetPaused(const AudioSource& source, bool paused) {
    for (Voice& v : voices_) {
        if (v.source == &source) {
            v.paused = paused;
        }
    }
}

// The pointer is good only until the voice list next changes; callers keep the id and look it up
// again.
const Voice* Mixer::Find(uint32_t id) const {
    for (const Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

Voice* Mixer::Find(uint32_t id) {
    return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(id));
}

size_t Mixer::VoiceCount(const AudioSource& source) const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(),
                                             [&](const Voice& v) { return v.source == &source; }));
}

bool Mixer::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source && !Held(v); });
}

bool Mixer::Held(const Voice& v) const {
    if (v.paused) {
        return true;
    }
    const AudioSource* s = v.source.Get();
    // A voice's own pause always holds it. ignoreListenerPause exempts a source from the global
    // pause only.
    return AudioListener::pause && !(s && s->ignoreListenerPause);
}

float Mixer::Gain(const Voice& v) const {
    const AudioSource* s = v.source.Get();
    if (!s) {
        return 0;
    }
    float gain = AudioListener::volume() * s->EffectiveVolume() * std::max(0.f, v.volumeScale);
    float blend = std::clamp(s->spatialBlend, 0.f, 1.f);
    if (const AudioListener* ears = AudioListener::active(); ears && blend > 0) {
        // The floor keeps the division below away from zero, and maxD is never under minD, so
        // attenuation cannot rise above 1.
        float minD = std::max(s->minDistance, 1e-3f);
        float maxD = std::max(s->maxDistance, minD);
        float d = Vec3::Distance(s->transform().position(), ears->transform().position());
        // Falls off as minDistance / distance, and no further past maxDistance.
        float attenuation = d <= minD ? 1.f : minD / std::min(d, maxD);
        // Blends between unattenuated and fully attenuated: with minDistance 2, distance 8 and
        // blend 0.5, attenuation is 0.25 and the factor 1 - 0.75 * 0.5 = 0.625.
        gain *= 1 + (attenuation - 1) * blend;
    }
    return gain;
}

float Mixer::Pan(const Voice& v) const {
    const AudioSource* s = v.source.Get();
    const AudioListener* ears = AudioListener::active();
    if (!s || !ears || s->spatialBlend <= 0) {
        return 0;
    }
    // Only direction counts: a source straight ahead or behind gives 0, one fully to the right
    // gives 1 and one to the left -1, each scaled by the blend.
    Vector3 to = Vec3::Normalized(s->transform().position() - ears->transform().position());
    return std::clamp(Vec3::Dot(to, ears->transform().right()), -1.f, 1.f) *
           std::clamp(s->spatialBlend, 0.f, 1.f);
}

void Mixer::Advance(float seconds) {
    std::erase_if(voices_, [&](Voice& v) {
        const AudioClip* clip = v.clip.Get();
        // Tested before Held, so a paused voice whose clip or source is gone is removed as well.
        if (!clip || !v.source || clip->frameCount() == 0) {
            return true;
        }
        if (Held(v)) {
            return false;
        }
        auto frames = static_cast<double>(clip->frameCount());
        // In clip frames: 0.5 s of a 22050 Hz clip at pitch 2 moves 22050 frames.
        v.position += static_cast<double>(seconds) * clip->frequency * Pitch(v);
        if (v.position < frames) {
            return false;
        }
        if (!Loops(v)) {
            return true;
        }
        // Keeps the overshoot, so a 100-frame loop that reaches 250 goes on from 50 and stays in
        // time.
        v.position = std::fmod(v.position, frames);
        return false;
    });
}

void Mixer::Mix(std::span<float> out, int channels, int sampleRate) const {
    // Voices are added on top of each other, so the block must start at zero. It also leaves
    // silence when no voice is heard.
    std::fill(out.begin(), out.end(), 0.f);
    if (channels < 1 || sampleRate <= 0) {
        return;
    }
    size_t frames = out.size() / static_cast<size_t>(channels);
    for (const Voice& v : voices_) {
        const AudioClip* clip = v.clip.Get();
        if (!clip || Held(v) || clip->frameCount() == 0) {
            continue;
        }
        float gain = Gain(v);
        if (gain <= 0) {
            continue;
        }
        float pan = Pan(v);
        // Panning only turns down the far side: pan 0.5 gives left half the gain and right all of
        // it, and at the centre both stay full.
        float left = gain * std::min(1.f, 1 - pan);
        float right = gain * std::min(1.f, 1 + pan);
        auto length = static_cast<double>(clip->frameCount());
        // Clip frames per output frame, which also converts the rate: a 22050 Hz clip at pitch 1
        // moves 0.5 per frame of a 44100 Hz output.
        double step = static_cast<double>(clip->frequency) * Pitch(v) / sampleRate;
        bool loops = Loops(v);
        double pos = v.position;
        for (size_t f = 0; f < frames; ++f, pos += step) {
            if (pos >= length) {
                if (!loops) {
                    // The clip ends inside this block, and the rest of it gets nothing from this
                    // voice. Advance removes the voice later.
                    break;
                }
                pos = std::fmod(pos, length);
            }
            float l = clip->SampleAt(pos, 0);
            float r = clip->channels > 1 ? clip->SampleAt(pos, 1) : l;
            if (channels == 1) {
                // Mono output averages the two sides and ignores pan, so moving a source sideways
                // does not change its level here.
                out[f] += gain * 0.5f * (l + r);
            } else {
                // Only the first two channels are written; further ones keep the zeros from the
                // fill.
                out[f * static_cast<size_t>(channels)] += left * l;
                out[f * static_cast<size_t>(channels) + 1] += right * r;
            }
        }
    }
}

}  // namespace tf
