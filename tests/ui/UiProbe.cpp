/*
 * Makes the probe's three methods callable by name from scene listeners.
 */
#include "UiFixture.h"

namespace tf::test {

void UiProbe::Reflect(TypeBuilder<UiProbe>& t) {
    t.Op("Hit", &UiProbe::Hit);
    t.Op("Say", &UiProbe::Say);
    t.Op("Flag", &UiProbe::Flag);
}
TF_REGISTER(UiProbe)

}  // namespace tf::test
