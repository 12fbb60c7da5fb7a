/*
 * Registers the mission and cut-scene records for reflection, each with its list of fields, so a
 * field added to either struct is reflected only once listed here.
 */
#include "missions/Quests.h"

namespace tf {

void Quests::Reflect(TypeBuilder<Quests>& t) {
    TF_FIELD(t, Level);
    TF_FIELD(t, hasCutScene);
    TF_FIELD(t, Objective);
    TF_FIELD(t, KillsInLevel);
    TF_FIELD(t, EatsInLevel);
    TF_FIELD(t, ObjectsDestroyInLevel);
    TF_FIELD(t, CheckPointsInLevel);
    TF_FIELD(t, TimeToComplete);
}
TF_REGISTER_RECORD(Quests)

void CutSceneInfo::Reflect(TypeBuilder<CutSceneInfo>& t) {
    TF_FIELD(t, CutScene);
    TF_FIELD(t, UseInLevel);
    TF_FIELD(t, Description);
}
TF_REGISTER_RECORD(CutSceneInfo)

}  // namespace tf
