/*
 * Gives the abstract hub an empty Reflect and hands its static `ins` to TF_ENGINE_STATIC.
 */
#include "game_flow/MissionHub.h"

namespace tf {

void MissionHub::Reflect(TypeBuilder<MissionHub>&) {}

}  // namespace tf

TF_ENGINE_STATIC(tf::MissionHub::ins)
