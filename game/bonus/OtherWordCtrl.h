#pragma once
// The bonus-words button: the progress towards the gem reward, the level's found bonus words (kept
// in the preferences so they survive a restart within the level) and the two collect buttons on the
// bonus-words page. The button stays hidden until the first bonus word ever found.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/TagIDs.h"
#include "game/tools/StoredInt.h"

namespace game {

class OtherWordsPanel;

class OtherWordCtrl : public engine::Component {
 public:
  static constexpr int kDefaultGoal = 5;  // also the goal's step after each collection
  static constexpr int kMaxGoal = 25;
  static constexpr float kFillTime = 0.5f;
  static constexpr float kBubbleUpY = 220;
  static constexpr float kBubbleDownY = 180;
  static constexpr float kBubbleScale = 0.5f;
  static constexpr float kBubbleMoveTime = 0.3f;
  static constexpr float kBubbleStay = 3;
  static constexpr const char* kGuideName = "ExtraWords";

  // Scene values.
  engine::Ref<engine::Image> progressImage;  // animates towards a new value
  engine::Ref<engine::Object> bubbleTip;     // names an already found word
  engine::Ref<engine::Text> bubbleTipText;
  engine::Ref<engine::Object> otherWordsPanel;
  engine::Ref<engine::Text> otherWordsText;
  engine::Ref<engine::Image> progressFill;  // set at once
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> gemNumText;
  engine::Ref<engine::Button> collectButton;
  engine::Ref<engine::Button> adButton;

  int _otherWordProgress = 0;
  int _totalOtherWordCount = kDefaultGoal;
  float _nowProgress = 0;
  engine::Ref<engine::Button> _button;
  engine::Ref<OtherWordsPanel> _otherWordsPanel;
  std::string otherWords;  // the list as shown
  int _collectedOtherWordGem = 0;
  std::vector<std::string> collectedWords;  // this level's found bonus words

  // Reads the progress and the goal, fills, and enables the collect buttons at the goal.
  void Refresh();
  // The goal ("CollectedOtherWordTotalGem"); a stored value of 0 or less reads as the default, one
  // above kMaxGoal as kMaxGoal.
  int GemRewardCount() const;
  // After a collection: raises the goal (up to kMaxGoal) and empties the progress.
  void ResetProgress();
  // True (and the bubble shows) when the word was found before in this level; else it is recorded.
  bool MatchWords(const std::string& word);
  // The end of a new bonus word's flight: counts and stores it.
  void AddNewOtherWord(const std::string& newOtherWord);
  // Forgets the level's found bonus words, shown and stored.
  void ClearCollectedWords();

  bool AdPending() const { return _adPending; }
  // The page has closed: an advertisement closed without paying leaves nothing to wait for. A
  // reward that still arrives pays only while the goal is reached.
  void StopWaitingForAd();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Init();
  void LoadLevelWords();
  void CollectGems();
  void CollectDoubleGems();
  void OnDoubleReward();
  void OpenOtherWordsPanel();
  void ShowBubbleTip(const std::string& word);
  void SetCollectButtons(bool on);
  float Share(int count, int goal) const;

  engine::Tween _progressTween;
  engine::Sequence _bubble;
  bool _adPending = false;  // a rewarded advertisement was asked for and has not paid yet
  // The bonus words counted towards the goal; each new one adds to it.
  StoredInt _storedProgress{TagIDs::CollectedOtherWordGem, 0, 0, StoredInt::kMaxCount};
};

}  // namespace game
