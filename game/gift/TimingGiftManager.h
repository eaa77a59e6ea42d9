#pragma once
// The timed gifts waiting to be opened, and the countdown's saved state. Each gift opens after its
// own 600 s countdown; the count and the countdown survive restarts, and time spent with the game
// closed counts once, when the manager is made at the next start.
//
// The save time is the UTC instant in one ISO form, so a change of time zone or summer time does
// not move it. Whatever the clock did meanwhile (set back, a jump), the countdown resumes within
// 0..600 s; a save time that cannot be read starts a fresh countdown.
//
// One per engine, made on first use of Instance(): the program's engine lives for the whole run.
#include <string>

#include "engine/ui/UiEvent.h"
#include "game/tools/StoredInt.h"

namespace game {

class TimingGiftManager {
 public:
  static constexpr const char* TimingGiftNumKey = "TimingGiftNumKey";
  static constexpr const char* TimingGiftLastTimeKey = "TimingGiftLastTimeKey";
  static constexpr const char* TimeKey = "TimingGiftManagerTimeKey";
  static constexpr float kCountdown = 600;

  static TimingGiftManager& Instance();

  TimingGiftManager();

  int giftNum = 0;
  float rewardCountdownMax = kCountdown;
  float remainingTime = kCountdown;       // where the countdown starts: at creation and after a claim
  engine::UiEvent<> changeGiftNumAction;  // after every change of the count
  bool isAdd = false;                     // the last change was an addition

  // Count + num (num > 0, the count held at most StoredInt::kMaxCount), stored, then announced.
  void AddGiftNum(int num);
  // One gift taken: the count (never below 0) stored, the next countdown at 600 s, announced.
  int ReduceGiftNum();
  // Stores the count, the countdown's seconds left and the time now, and flushes the store.
  void SaveData(float needSaveTime);
  int GetGiftNum() const { return giftNum; }
  float GetAccumulatedTime() const { return remainingTime; }

  // The countdown to resume from: `lastLeft` seconds left at the save, `saved` the stored save
  // time (empty: never saved, no time passed; unreadable: a fresh countdown), clamped to 0..600.
  static float ResumeTime(float lastLeft, const std::string& saved);

 private:
  void Changed();

  // A stored count outside 0..kMaxCount (a damaged or edited file) reads as the nearer end.
  StoredInt storedNum_{TimingGiftNumKey, 0, 0, StoredInt::kMaxCount};
};

}  // namespace game
