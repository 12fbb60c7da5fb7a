/*
 * Makes the members of Loot and Probe known by name, so that JSON keys, overrides and named calls
 * can reach them. The counters and lastWord are left out and change only through calls.
 */
#include "TestComponents.h"

namespace tf::test {

void Loot::Reflect(TypeBuilder<Loot>& t) {
    TF_FIELD(t, item);
    TF_FIELD(t, count);
    TF_FIELD(t, holder);
}

void Probe::Reflect(TypeBuilder<Probe>& t) {
    TF_FIELD(t, hp);
    TF_FIELD(t, speed);
    TF_FIELD(t, brave);
    TF_FIELD(t, title);
    TF_FIELD(t, offset);
    TF_FIELD(t, tint);
    TF_FIELD(t, mood);
    TF_FIELD(t, scores);
    TF_FIELD(t, loot);
    TF_FIELD(t, target);
    TF_FIELD(t, buddy);
    TF_FIELD(t, spawnTemplate);
    TF_FIELD(t, onPoke);
    t.Op("Poke", &Probe::Poke);
    t.Message("Say", &Probe::Say);
}

}  // namespace tf::test

TF_REGISTER(tf::test::Probe)
TF_REGISTER_RECORD(tf::test::Loot)
