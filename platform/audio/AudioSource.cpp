/*
 * Lets a component start and control voices in the engine's mixer. The source keeps just the id of
 * its own clip's voice in voice_; the mixer owns the voices and reads volume, pitch and loop back
 * from the source while they play. Starting a sound needs an active, enabled source and a running
 * engine, while stopping, pausing and queries do nothing or return zero or false when there is no
 * mixer.
 */
#include "audio/AudioSource.h"

#include <algorithm>

#include "audio/AudioSystem.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace tf {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    TF_FIELD(t, clip);
    TF_FIELD(t, volume);
    TF_FIELD(t, pitch);
    TF_FIELD(t, loop);
    TF_FIELD(t, playOnAwake);
    TF_FIELD(t, mute);
    TF_FIELD(t, spatialBlend);
    TF_FIELD(t, minDistance);
    TF_FIELD(t, maxDistance);
    TF_FIELD(t, ignoreListenerPause);
    t.Op("Play", &AudioSource::Play);
    t.Op("Stop", &AudioSource::Stop);
    t.Op("Pause", &AudioSource::Pause);
    t.Op("UnPause", &AudioSource::UnPause);
}
TF_REGISTER(AudioSource)

namespace {
// Unlike Engine::Current().System in Play, this lookup allows for a missing engine or audio
// system, so the calls that use it check for null.
Mixer* FindMixer() {
    Engine* e = Engine::TryCurrent();
    AudioSystem* s = e ? e->FindSystem<AudioSystem>() : nullptr;
    return s ? &s->mixer() : nullptr;
}
}  // namespace

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) {
        return true;
    }
    // Once per source: a typing sound asks for every letter.
    if (!warned_) {
        warned_ = true;
        Log::Warning("audio: " + std::string(what) + ": the audio source on \"" +
                     gameObject().Path() + "\" is disabled or inactive");
    }
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    Mixer& mixer = Engine::Current().System<AudioSystem>().mixer();
    // The old voice goes first, so a restart does not overlap itself and frees its place before
    // Start checks the voice limit. Without a clip, Play just stops the old voice.
    mixer.Stop(voice_);
    voice_ = clip ? mixer.Start(*this, clip, 1, false) : 0;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) {
        return;
    }
    // The id is not kept: voice_ still names the clip's voice, so time and SetTime ignore
    // one-shots. Stop and Pause reach them through the source instead.
    Engine::Current().System<AudioSystem>().mixer().Start(*this, oneShot, volumeScale, true);
}

void AudioSource::Stop() {
    if (Mixer* m = FindMixer()) {
        m->StopAll(*this);
    }
    voice_ = 0;
}

void AudioSource::Pause() {
    if (Mixer* m = FindMixer()) {
        m->SetPaused(*this, true);
    }
}

void AudioSource::UnPause() {
    if (Mixer* m = FindMixer()) {
        m->SetPaused(*this, false);
    }
}

bool AudioSource::isPlaying() const {
    const Mixer* m = FindMixer();
    return m && m->IsPlaying(*this);
}

float AudioSource::time() const {
    const Mixer* m = FindMixer();
    // Looked up by id on every call, because the voice may have ended or been pushed out by the
    // mixer since Play.
    const Voice* v = m ? m->Find(voice_) : nullptr;
    const AudioClip* c = v ? v->clip.Get() : nullptr;
    // position counts the clip's own frames, so at pitch 2 this time runs twice as fast as real
    // time.
    return c && c->frequency > 0 ? static_cast<float>(v->position / c->frequency) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    Mixer* m = FindMixer();
    Voice* v = m ? m->Find(voice_) : nullptr;
    if (const AudioClip* c = v ? v->clip.Get() : nullptr) {
        // Stops at the last frame, so seeking past the end of a 100-frame clip lands on 99 and the
        // voice is still inside the clip.
        v->position = std::clamp(static_cast<double>(seconds) * c->frequency, 0.0,
                                 static_cast<double>(std::max(0, c->frameCount() - 1)));
    }
}

int AudioSource::VoiceCount() const {
    const Mixer* m = FindMixer();
    return m ? static_cast<int>(m->VoiceCount(*this)) : 0;
}

float AudioSource::EffectiveVolume() const {
    // Written as !(volume > 0) so that NaN is silent too.
    return mute || !(volume > 0) ? 0.f : std::min(volume, 1.f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Also ends one-shots, and is harmless when the engine is already gone.
    Stop();
}

}  // namespace tf
