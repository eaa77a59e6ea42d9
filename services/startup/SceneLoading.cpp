#include "services/startup/SceneLoading.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "services/startup/LoadingProgress.h"

namespace services {
namespace {

// The consent question of this start is still open on the loading screen.
bool StartHeld() {
  auto* screen = engine::Object::FindObjectOfType<LoadingProgress>();
  return screen && LoadingProgress::AsksForConsent();
}

}  // namespace

engine::Routine LoadGameScene(std::function<bool()> goAhead) {
  auto load = engine::SceneManager::PendingLoad(kGameSceneIndex);
  if (!load) {
    load = engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
    load->allowSceneActivation = false;
  }
  while (!load->isDone()) {
    if (load->progress() >= 0.9f && goAhead() && !StartHeld()) load->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
}

}  // namespace services
