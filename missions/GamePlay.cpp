#include "missions/GamePlay.h"

#include "missions/QuestManager.h"

namespace tf {

void GamePlay::Reflect(TypeBuilder<GamePlay>& t) {
    t.Field("questManager", &GamePlay::questManager);
    t.Field("Player", &GamePlay::Player);
    t.Field("OtherCam", &GamePlay::OtherCam);
    t.Field("BloodEffect", &GamePlay::BloodEffect);
    t.Field("HitParticles", &GamePlay::HitParticles);
    t.Field("FoodInMouth", &GamePlay::FoodInMouth);
    t.Field("UnderWaterEffect", &GamePlay::UnderWaterEffect);
    t.Field("OutWaterEffect", &GamePlay::OutWaterEffect);
    t.Field("AttackAnim", &GamePlay::AttackAnim);
    t.Field("PopUpsPrefab", &GamePlay::PopUpsPrefab);
}
TF_REGISTER(GamePlay)

}  // namespace tf
