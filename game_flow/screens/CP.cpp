/*
 * Passes the text its button gives to Application::OpenURL unchanged.
 */
#include "game_flow/screens/CP.h"

namespace tf {

void CP::Cp(std::string ss) {
    Application::OpenURL(ss);
}

void CP::Reflect(TypeBuilder<CP>& t) {
    t.Op("Cp", &CP::Cp);
}

TF_REGISTER(CP)

}  // namespace tf
