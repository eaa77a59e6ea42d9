/*
 * Keeps the gift count and the countdown's starting point, and moves both to and from the
 * preferences. Count changes are stored, then announced through Changed(); the ticking happens in
 * the page, which hands its seconds back through SaveData().
 */
#include "game/gift/TimingGiftManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

TimingGiftManager& TimingGiftManager::Instance() {
  return engine::Engine::Current().Service<TimingGiftManager>();
}

TimingGiftManager::TimingGiftManager() {
  giftNum = storedNum_.Get();
  // With no gift stored, the saved time is ignored and the countdown keeps its full 600 s.
  if (giftNum > 0)
    remainingTime =
        ResumeTime(engine::Prefs::GetFloat(TimingGiftLastTimeKey, 0), engine::Prefs::GetString(TimeKey, ""));
}

float TimingGiftManager::ResumeTime(float lastLeft, const std::string& saved) {
  double passed = 0;
  if (!saved.empty()) {
    const std::optional<engine::DateTime> at = engine::DateTime::ParseIso8601Utc(saved);
    if (!at) {
      engine::Log::Warning(
          "TimingGiftManager: the saved gift time cannot be read; the countdown starts afresh");
      return kCountdown;
    }
    passed = static_cast<double>(engine::DateTime::UtcNow().UnixMs() - at->UnixMs()) / 1000.0;
  }
  if (!std::isfinite(lastLeft)) return kCountdown;
  // 400 s left and 150 s passed give 250; 700 s passed give 0. A clock set back makes `passed`
  // negative, and the upper bound then holds the result at 600.
  return static_cast<float>(std::clamp(static_cast<double>(lastLeft) - passed, 0.0, double{kCountdown}));
}

void TimingGiftManager::AddGiftNum(int num) {
  if (num <= 0) {
    engine::Log::Warningf("TimingGiftManager: ignored adding {} gifts", num);
    return;
  }
  // Added as long long, so the sum cannot overflow int before it is limited.
  giftNum = StoredInt::Keep(static_cast<long long>(giftNum) + num, 0, StoredInt::kMaxCount);
  isAdd = true;
  Changed();
}

int TimingGiftManager::ReduceGiftNum() {
  // Set before Changed(), whose listeners run inside that call.
  isAdd = false;
  giftNum = std::max(0, giftNum - 1);
  remainingTime = rewardCountdownMax;
  Changed();
  return giftNum;
}

void TimingGiftManager::Changed() {
  storedNum_.Set(giftNum);
  engine::Log::Infof("gift num = {}", giftNum);
  changeGiftNumAction.Invoke();
}

void TimingGiftManager::SaveData(float needSaveTime) {
  storedNum_.Set(giftNum);
  engine::Prefs::SetFloat(TimingGiftLastTimeKey, needSaveTime);
  engine::Prefs::SetString(TimeKey, engine::DateTime::UtcNow().ToIso8601Utc());
  engine::Prefs::Save();
}

}  // namespace game
