/*
 * Turns the name of a hit object into an impact sound. PlaySound asks ClipFor for a clip, ClipFor
 * walks the ordered word table kGroups, and the clip found plays once on the AudioSource that
 * Start fetched. Start also publishes the manager through `ins`, so callers reach it only after
 * that.
 */
#include "game_flow/MySoundManager.h"

#include <initializer_list>

namespace tf {

namespace {

// Name words per material, tested group by group in this order
// (case-sensitive): "StreetLight" is metal before its "tree" can make it
// grass, and "Boat" wins over "Deck".
struct SoundGroup {
    std::initializer_list<std::string_view> words;
    // A pointer to member, not a clip: the table stays constant and ClipFor reads the clip from
    // the manager it is called on.
    Ref<AudioClip> MySoundManager::*clip;
};

const SoundGroup kGroups[] = {
    {{"Boat", "Chair", "Parasol", "firewood", "table", "welcome", "Cube"},
     &MySoundManager::WoodSound},
    {{"Deck", "LetterBox", "BeverageMachine", "Crate", "StreetLight"}, &MySoundManager::MetalSound},
    {{"bush", "Maple", "flowerbed", "tree"}, &MySoundManager::GrassSound},
    {{"Building"}, &MySoundManager::BuildingHitSound},
    {{"Vehicle"}, &MySoundManager::CarHitSound},
};

}  // namespace

void MySoundManager::Reflect(TypeBuilder<MySoundManager>& t) {
    TF_FIELD(t, AS);
    TF_FIELD(t, WoodSound);
    TF_FIELD(t, MetalSound);
    TF_FIELD(t, GrassSound);
    TF_FIELD(t, BuildingHitSound);
    TF_FIELD(t, CarHitSound);
    TF_FIELD(t, TreeSound);
    TF_FIELD(t, IsPlaying);
    t.Op("PlaySound", &MySoundManager::PlaySound);
}
TF_REGISTER(MySoundManager)

void MySoundManager::Start() {
    ins = this;
    AS = GetComponent<AudioSource>();
}

// The first group with a word anywhere in the name wins, whatever follows: "BuildingCrate" holds
// "Crate", so it gives MetalSound before the "Building" group is reached.
Ref<AudioClip> MySoundManager::ClipFor(std::string_view name) const {
    for (const SoundGroup& group : kGroups) {
        for (std::string_view word : group.words) {
            if (name.find(word) != std::string_view::npos) {
                return this->*group.clip;
            }
        }
    }
    return {};
}

void MySoundManager::PlaySound(const std::string& name) {
    if (!AS) {
        return;
    }
    // Null both when no word matches and when the matching group's clip is not set; either way the
    // hit stays silent.
    if (Ref<AudioClip> clip = ClipFor(name)) {
        AS->PlayOneShot(clip);
    }
}

}  // namespace tf

TF_ENGINE_STATIC(tf::MySoundManager::ins)
