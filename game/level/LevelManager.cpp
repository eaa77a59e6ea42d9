#include "game/level/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/tools/StoredInt.h"
#include "services/ads/BaseAdsManager.h"

namespace game {
namespace {

// The facade is always there once the game scene exists; a scene built without it (tests) skips
// the report.
void ReportLevelToAds(int level) {
  if (services::BaseAdsManager* ads = services::BaseAdsManager::INSTANCE.Get()) ads->SetCurrentLevel(level);
}

}  // namespace

int LevelManager::LevelIndex(int fakeLevelNum, int totalLevelCount) {
  // A count of 0 would divide by zero; it means the data are not wrapped at all.
  if (totalLevelCount == 0) return fakeLevelNum;
  // C++'s % keeps the dividend's sign; 64 bits so that INT_MIN % -1 cannot overflow.
  return static_cast<int>(static_cast<long long>(fakeLevelNum) % totalLevelCount);
}

void LevelManager::Awake() {
  Instance = this;
  FakeLevelNum();
  isTest = false;
  realLevelNum = LevelIndex(fakeLevelNum, totalLevelCount);
  // The swipe follows one pointer only.
  engine::Input::SetMultiTouchEnabled(false);
}

void LevelManager::OnDestroy() {
  if (Instance == this) Instance.Reset();
}

int LevelManager::FakeLevelNum() {
  const int stored = engine::Prefs::GetInt(kFakeLevelNumKey, 1);
  // The number starts at 1 and only grows; anything below came from a damaged or edited file and
  // would give a level that does not exist (an empty board). One far above any real progress is
  // held under the int limit, so that the numbers shown next to it (level + 1) cannot overflow.
  fakeLevelNum = StoredInt::Keep(stored, 1, kMaxLevelNum);
  if (stored != fakeLevelNum && stored != reportedBadLevel_) {
    reportedBadLevel_ = stored;
    engine::Log::Errorf("The stored level number \"{}\" is {}, outside 1..{}; playing level {}.",
                        kFakeLevelNumKey, stored, kMaxLevelNum, fakeLevelNum);
  }
  ReportLevelToAds(fakeLevelNum);
  return fakeLevelNum;
}

void LevelManager::NextLevel() {
  // At the largest number there is no next one; wrapping would give a negative level.
  if (fakeLevelNum >= kMaxLevelNum) {
    engine::Log::Warningf("The level number is at its largest ({}); it stays there.", fakeLevelNum);
    ReportLevelToAds(fakeLevelNum);
    return;
  }
  fakeLevelNum = fakeLevelNum + 1;
  engine::Prefs::SetInt(kFakeLevelNumKey, fakeLevelNum);
  ReportLevelToAds(fakeLevelNum);
}

int LevelManager::RealLevelNum() {
  realLevelNum = LevelIndex(fakeLevelNum, totalLevelCount);
  return realLevelNum;
}

}  // namespace game
