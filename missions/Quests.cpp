#include "missions/Quests.h"

namespace tf {

void Quests::Reflect(TypeBuilder<Quests>& t) {
    t.Field("Level", &Quests::Level);
    t.Field("hasCutScene", &Quests::hasCutScene);
    t.Field("Objective", &Quests::Objective);
    t.Field("KillsInLevel", &Quests::KillsInLevel);
    t.Field("EatsInLevel", &Quests::EatsInLevel);
    t.Field("ObjectsDestroyInLevel", &Quests::ObjectsDestroyInLevel);
    t.Field("CheckPointsInLevel", &Quests::CheckPointsInLevel);
    t.Field("TimeToComplete", &Quests::TimeToComplete);
}
TF_REGISTER_RECORD(Quests)

void CutSceneInfo::Reflect(TypeBuilder<CutSceneInfo>& t) {
    t.Field("CutScene", &CutSceneInfo::CutScene);
    t.Field("UseInLevel", &CutSceneInfo::UseInLevel);
    t.Field("Description", &CutSceneInfo::Description);
}
TF_REGISTER_RECORD(CutSceneInfo)

}  // namespace tf
