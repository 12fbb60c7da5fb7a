#pragma once

#include <array>
#include <string_view>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Core.h"

namespace tf {

// The gameplay scene's impact sounds: the hit code passes the name of what
// it hit, and the manager plays the material sound its name points to.
class MySoundManager : public Behaviour {
public:
    TF_COMPONENT(MySoundManager, Behaviour)

    static inline Ref<MySoundManager> ins;

    Ref<AudioSource> AS;
    Ref<AudioClip> WoodSound;
    Ref<AudioClip> MetalSound;
    Ref<AudioClip> GrassSound;
    Ref<AudioClip> BuildingHitSound;
    Ref<AudioClip> CarHitSound;
    // No name selects it: names with "tree" already pick the grass sound.
    Ref<AudioClip> TreeSound;
    bool IsPlaying = false;

    // Which material sound a hit object's name picks; null when none.
    Ref<AudioClip> ClipFor(std::string_view name) const;
    void PlaySound(const std::string& name);

    void Start() override;
};

}  // namespace tf
