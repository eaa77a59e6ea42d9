/*
 * Checks the load once a frame; goAhead isn't called before progress reaches 0.9, and activation
 * once allowed is not withdrawn.
 */
#include "services/startup/SceneLoading.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace services {

engine::Routine LoadGameScene(std::function<bool()> goAhead) {
  auto load = engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    if (load->progress() >= 0.9f && goAhead()) load->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
}

}  // namespace services
