#include "TestComponents.h"

namespace tf::test {

void Loot::Reflect(TypeBuilder<Loot>& t) {
    t.Field("item", &Loot::item);
    t.Field("count", &Loot::count);
    t.Field("holder", &Loot::holder);
}

void Probe::Reflect(TypeBuilder<Probe>& t) {
    t.Field("hp", &Probe::hp);
    t.Field("speed", &Probe::speed);
    t.Field("brave", &Probe::brave);
    t.Field("title", &Probe::title);
    t.Field("offset", &Probe::offset);
    t.Field("tint", &Probe::tint);
    t.Field("mood", &Probe::mood);
    t.Field("scores", &Probe::scores);
    t.Field("loot", &Probe::loot);
    t.Field("target", &Probe::target);
    t.Field("buddy", &Probe::buddy);
    t.Field("spawnTemplate", &Probe::spawnTemplate);
    t.Field("onPoke", &Probe::onPoke);
    t.Op("Poke", &Probe::Poke);
    t.Message("Say", &Probe::Say);
}

}  // namespace tf::test

TF_REGISTER(tf::test::Probe)
TF_REGISTER_RECORD(tf::test::Loot)
