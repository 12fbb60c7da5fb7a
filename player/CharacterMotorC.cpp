#include "player/CharacterMotorC.h"

namespace tf {

void CharacterMotorMovement::Reflect(TypeBuilder<CharacterMotorMovement>& t) {
    t.Field("gravity", &CharacterMotorMovement::gravity);
    t.Field("maxFallSpeed", &CharacterMotorMovement::maxFallSpeed);
}
TF_REGISTER_RECORD(CharacterMotorMovement)

void CharacterMotorC::Reflect(TypeBuilder<CharacterMotorC>& t) {
    t.Field("canControl", &CharacterMotorC::canControl);
    t.Field("inputMoveDirection", &CharacterMotorC::inputMoveDirection);
    t.Field("movement", &CharacterMotorC::movement);
}
TF_REGISTER(CharacterMotorC)

}  // namespace tf
