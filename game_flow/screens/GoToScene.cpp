/*
 * Hands the scene name its button passes to SceneManager::LoadScene.
 */
#include "game_flow/screens/GoToScene.h"

#include "scene/SceneManager.h"

namespace tf {

void GoToScene::Load(std::string scene) {
    SceneManager::LoadScene(scene);
}

void GoToScene::Reflect(TypeBuilder<GoToScene>& t) {
    t.Op("Load", &GoToScene::Load);
}

TF_REGISTER(GoToScene)

}  // namespace tf
