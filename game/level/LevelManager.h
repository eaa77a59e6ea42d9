#pragma once
// The shown level number ("FakeLevelNum", starts at 1, only ever grows by one) and the level data
// index derived from it. Every read of the level number goes through FakeLevelNum(), which also
// reports it to the advertisement facade.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelMessage;

class LevelManager : public engine::Component {
 public:
  static constexpr const char* kFakeLevelNumKey = "FakeLevelNum";
  static constexpr int kMaxLevelNum = 999'999'999;  // the largest level number played

  // The scene's level manager; null before its object is created and after it is destroyed.
  inline static engine::Ref<LevelManager> Instance;

  int totalLevelCount = 0;  // scene value: levels in the data, the modulus of the data index
  int realLevelNum = 0;     // last computed level data index
  bool isTest = false;      // scene value; cleared when created
  int testLevel = 0;        // scene value; not read

  // Reads "FakeLevelNum" (default 1; a stored number below 1 reads as 1, logged), caches and
  // reports it, returns it.
  int FakeLevelNum();
  // The cached number plus one, written and reported; at INT_MAX it stays (logged).
  void NextLevel();
  // The data index of the cached number, stored in realLevelNum.
  int RealLevelNum();

  // The data index of a shown level: the remainder taking the dividend's sign; a count of 0
  // means no wrap.
  static int LevelIndex(int fakeLevelNum, int totalLevelCount);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class LevelMessage;  // reads the cached number without a fresh preference read
  int fakeLevelNum = 1;
  int reportedBadLevel_ = 1;  // the last stored number outside 1..kMaxLevelNum that was logged
};

}  // namespace game
