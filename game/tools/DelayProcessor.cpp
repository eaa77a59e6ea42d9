/*
 * Finds or creates the runner object and its component, then starts a separate wait on it for each
 * call.
 */
#include "game/tools/DelayProcessor.h"

#include <utility>

#include "engine/core/Object.h"
#include "game/tools/CommonTools.h"

namespace game::Assets::Scripts::Common {

void DelayProcessor::DelayProcess(float time, std::function<void()> action) {
  // Looks only among the active scene's roots, so another active scene gets its own runner.
  engine::Object* runner = CommonTools::FindSceneRoot(kRunnerName);
  if (!runner) runner = &engine::Object::Create(kRunnerName);
  DelayProcessor* processor = runner->GetComponent<DelayProcessor>();
  if (!processor) processor = &runner->AddComponent<DelayProcessor>();
  processor->DelayProcessFunc(time, std::move(action));
}

void DelayProcessor::DelayProcessFunc(float time, std::function<void()> action) {
  StartRoutine(IDelayProcess(time, std::move(action)));
}

// Takes action by value: the suspended routine must own it after the caller returns.
engine::Routine DelayProcessor::IDelayProcess(float time, std::function<void()> action) {
  co_await engine::WaitForSeconds(time);
  if (action) action();
}

}  // namespace game::Assets::Scripts::Common
