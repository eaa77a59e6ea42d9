#pragma once
// The three booster stocks: hints (lamp), hammers and rockets. The preferences store is the only
// copy: every read goes to it with the stock's default, every write stores at once, and a default
// is not written back until the first change. A negative stock is stored as 0, and a stock stays
// within 0..StoredInt::kMaxCount (a stored value outside is read as the nearer end, with one line).
// Callers add or take by writing back the value read plus or minus the amount.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/TagIDs.h"
#include "game/tools/StoredInt.h"

namespace game {

class PropManager : public engine::Component {
 public:
  static constexpr int kDefaultHintNum = 2;
  static constexpr int kDefaultHammerNum = 2;
  static constexpr int kDefaultRocketNum = 10;

  // The scene's stocks, set when the object is created.
  inline static engine::Ref<PropManager> Instance;

  int HintNum() const;
  void HintNum(int value);
  int HammerNum() const;
  void HammerNum(int value);
  int RocketNum() const;
  void RocketNum(int value);

 protected:
  void Awake() override { Instance = this; }

 private:
  StoredInt hints_{TagIDs::HintPropTimes, kDefaultHintNum, 0, StoredInt::kMaxCount};
  StoredInt hammers_{TagIDs::HammerPropTimes, kDefaultHammerNum, 0, StoredInt::kMaxCount};
  StoredInt rockets_{TagIDs::RocketPropTimes, kDefaultRocketNum, 0, StoredInt::kMaxCount};
};

}  // namespace game
