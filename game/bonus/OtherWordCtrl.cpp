/*
 * Counts bonus words towards a gem reward and pays it, once or doubled for a rewarded
 * advertisement. A swiped word first passes MatchWords, which records it in memory, and is counted
 * and stored by AddNewOtherWord when its flight lands. The progress carries over from level to
 * level, while the word list is emptied when the level number changes. Both ways of collecting
 * check the stored progress again, pay by the current goal and end in ResetProgress, which raises
 * the goal and starts over through Init.
 */
#include "game/bonus/OtherWordCtrl.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsTransaction.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/OtherWordsPanel.h"
#include "game/economy/GemManager.h"
#include "game/economy/TagIDs.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/GuideCtrl.h"
#include "game/level/LevelManager.h"
#include "game/tools/AdShowReport.h"
#include "game/ui/UIManager.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/BaseAdsManager.h"

namespace game {
namespace {

using engine::Prefs;

int LevelNumber() { return LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 1; }

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void SetScale(engine::Transform& t, float s) { t.SetLocalScale({s, s, s}); }

bool FirstUsed() { return Prefs::GetInt(TagIDs::FirstUsedOtherWords, 0) != 0; }

}  // namespace

void OtherWordCtrl::Awake() {
  _button = GetComponent<engine::Button>();
  if (otherWordsPanel) _otherWordsPanel = otherWordsPanel->GetComponent<OtherWordsPanel>();
  if (_button) _button->onClick.AddListener(this, &OtherWordCtrl::OpenOtherWordsPanel);
  if (collectButton) collectButton->onClick.AddListener(this, &OtherWordCtrl::CollectGems);
  if (adButton) adButton->onClick.AddListener(this, &OtherWordCtrl::CollectDoubleGems);
}

void OtherWordCtrl::OnEnable() { Init(); }

void OtherWordCtrl::OnDestroy() { engine::Tweens::Kill(transform()); }

int OtherWordCtrl::GemRewardCount() const {
  const int goal = Prefs::GetInt(TagIDs::CollectedOtherWordTotalGem, kDefaultGoal);
  // The result stays within 1 to 25: a stored 0 gives 5 and a stored 40 gives 25. It is both the
  // number of words needed and the number of gems paid.
  return goal > 0 ? std::min(goal, kMaxGoal) : kDefaultGoal;
}

float OtherWordCtrl::Share(int count, int goal) const {
  // The quotient is not capped: 7 words at a goal of 5 give 1.4.
  return goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 0.0f;
}

void OtherWordCtrl::Init() {
  SetScale(transform(), FirstUsed() ? 1.0f : 0.0f);
  Refresh();
  LoadLevelWords();
  const int goal = GemRewardCount();
  engine::Log::Debugf("总进度1：{}", goal);
  engine::Log::Debugf("总进度2：{}", _totalOtherWordCount);
  engine::Log::Debugf("_collectedOtherWordGem:{}GemRewardCount:{}", _collectedOtherWordGem, goal);
  // Progress may run past the goal, but the label stops there: 7 stored words at a goal of 5 read
  // "5/5". Refresh has to run first, as it loads the uncapped count.
  _collectedOtherWordGem = std::min(_collectedOtherWordGem, goal);
  SetText(progressText.Get(),
          std::to_string(_collectedOtherWordGem) + "/" + std::to_string(_totalOtherWordCount));
  SetText(gemNumText.Get(), std::to_string(goal));
}

void OtherWordCtrl::Refresh() {
  _otherWordProgress = _storedProgress.Get();
  _totalOtherWordCount = GemRewardCount();
  _nowProgress = Share(_otherWordProgress, _totalOtherWordCount);
  // A fill animation still running would write over the amount set below.
  _progressTween.Kill();
  if (progressImage) progressImage->SetFillAmount(_nowProgress);
  if (progressFill) progressFill->SetFillAmount(_nowProgress);
  _collectedOtherWordGem = _otherWordProgress;
  SetCollectButtons(_otherWordProgress >= _totalOtherWordCount);
}

void OtherWordCtrl::LoadLevelWords() {
  const int level = LevelNumber();
  // A list kept from another level is dropped before it is read, so its words do not count as
  // duplicates here. The gem progress is left alone.
  if (level != Prefs::GetInt(TagIDs::CollectedOtherWordsLastLevel, 1)) {
    Prefs::SetString(TagIDs::CollectedOtherWords, "");
    Prefs::SetInt(TagIDs::CollectedOtherWordsLastLevel, level);
  }
  const std::string stored = Prefs::GetString(TagIDs::CollectedOtherWords, "");
  collectedWords.clear();
  otherWords.clear();
  if (!stored.empty()) {
    size_t start = 0;
    while (true) {
      const size_t comma = stored.find(',', start);
      const std::string piece =
          stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      collectedWords.push_back(piece);
      otherWords += " " + piece;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // Each stored word ends in a comma, so "CAT,DOG," splits into CAT, DOG and an empty piece.
    // That last piece must go, or it would stand as a found word.
    if (collectedWords.back().empty()) collectedWords.pop_back();
  }
  SetText(otherWordsText.Get(), otherWords);
}

bool OtherWordCtrl::MatchWords(const std::string& word) {
  if (std::find(collectedWords.begin(), collectedWords.end(), word) != collectedWords.end()) {
    ShowBubbleTip(word);
    return true;
  }
  // Recorded before the flight ends, so the same word swiped again in the meantime already counts
  // as a duplicate. The preferences get it only in AddNewOtherWord.
  collectedWords.push_back(word);
  return false;
}

void OtherWordCtrl::ShowBubbleTip(const std::string& word) {
  SetText(bubbleTipText.Get(), word);
  engine::RectTransform* rect = bubbleTip ? bubbleTip->rectTransform() : nullptr;
  if (!rect) return;
  // A second duplicate within the bubble's run restarts it; two sequences would pull at the same
  // position and scale.
  _bubble.Kill();
  _bubble = engine::Sequence::Create();
  // The bubble rises and grows from 0 to 0.3 s, stays until 3.3 s, and sinks and shrinks to
  // nothing by 3.6 s.
  _bubble.Insert(0, engine::Tweens::AnchorPosY(*rect, kBubbleUpY, kBubbleMoveTime))
      .Insert(0, engine::Tweens::Scale(*rect, kBubbleScale, kBubbleMoveTime))
      .Insert(kBubbleMoveTime + kBubbleStay, engine::Tweens::AnchorPosY(*rect, kBubbleDownY, kBubbleMoveTime))
      .Insert(kBubbleMoveTime + kBubbleStay, engine::Tweens::Scale(*rect, 0.0f, kBubbleMoveTime))
      .SetLink(*this);
}

void OtherWordCtrl::AddNewOtherWord(const std::string& newOtherWord) {
  engine::Log::Debugf("新单词为：{}", newOtherWord);
  // The flag is stored for good, so the guide opens for the first bonus word ever, and from then
  // on Init gives the button full scale.
  if (!FirstUsed()) {
    if (GuideCtrl* guides = GuideCtrl::Instance.Get()) guides->OpenGuide(kGuideName);
    Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  }
  const int old = _otherWordProgress;
  _otherWordProgress = old + 1;
  // The animation starts from the old share: the third word at a goal of 5 moves progressImage
  // from 0.4 to 0.6. The collect buttons are not touched here; Refresh enables them when the page
  // opens.
  _nowProgress = Share(old, _totalOtherWordCount);
  const float next = Share(old + 1, _totalOtherWordCount);
  if (progressImage) {
    progressImage->SetFillAmount(_nowProgress);
    _progressTween.Kill();
    _progressTween = engine::Tweens::FillAmount(*progressImage, next, kFillTime);
  }
  if (progressFill) progressFill->SetFillAmount(next);
  _storedProgress.Set(_otherWordProgress);
  otherWords += "  " + newOtherWord;
  SetText(otherWordsText.Get(), otherWords);
  // The trailing comma is the separator LoadLevelWords splits on. The shown list uses blanks
  // instead and is never parsed.
  Prefs::SetString(TagIDs::CollectedOtherWords,
                   Prefs::GetString(TagIDs::CollectedOtherWords, "") + newOtherWord + ",");
  const int goal = GemRewardCount();
  // Beyond the goal only the stored progress goes on growing; the label stays at, say, "5/5".
  if (_collectedOtherWordGem < goal) {
    ++_collectedOtherWordGem;
    engine::Log::Debug("aaaaaaa");
    engine::Log::Debugf("总进度：{}", goal);
    SetText(progressText.Get(), std::to_string(_collectedOtherWordGem) + "/" + std::to_string(goal));
    if (progressFill) progressFill->SetFillAmount(Share(_collectedOtherWordGem, goal));
    SetText(gemNumText.Get(), std::to_string(goal));
  }
}

void OtherWordCtrl::ClearCollectedWords() {
  otherWords.clear();
  SetText(otherWordsText.Get(), "");
  collectedWords.clear();
  Prefs::SetString(TagIDs::CollectedOtherWords, "");
}

void OtherWordCtrl::CollectGems() {
  // Only a reached goal pays; a tap that raced a reset pays nothing.
  if (_adPending || _storedProgress.Get() < GemRewardCount()) return;
  const engine::PrefsTransaction collect;  // the gems and the progress they used up
  // Pay before ResetProgress, which raises the goal: read afterwards, a goal of 5 would pay 10.
  if (GemManager* gems = GemManager::Instance.Get()) gems->ChangeGemNum(GemRewardCount());
  ResetProgress();
}

void OtherWordCtrl::CollectDoubleGems() {
  if (_adPending || _storedProgress.Get() < GemRewardCount()) return;
  services::BaseAdsManager* ads = services::BaseAdsManager::INSTANCE.Get();
  if (!ads) return;
  // Neither button pays while the advertisement is asked for. With none ready nothing shows and
  // nothing will pay, so the buttons stay as they are.
  if (ads->RewardedAdsIsReady()) {
    // Set before the advertisement is requested, so that a reward arriving during the call still
    // finds the flag set and clears it.
    _adPending = true;
    SetCollectButtons(false);
  }
  engine::Ref<OtherWordCtrl> self = this;
  // The reward can arrive after this object is gone, so the callback holds a reference and tests
  // it instead of using this directly.
  ads->ShowRewardAds(services::BaseAdsManager::RewardType::GetMoney, [self] {
    if (OtherWordCtrl* ctrl = self.Get()) ctrl->OnDoubleReward();
  });
}

void OtherWordCtrl::OnDoubleReward() {
  // Cleared first, because SetCollectButtons keeps both buttons off while it is set, and the
  // Refresh below could not enable them.
  _adPending = false;
  // The goal may have been collected meanwhile: pay only while it is still reached.
  if (_storedProgress.Get() < GemRewardCount()) {
    Refresh();
    return;
  }
  ReportAdShown(platform::analytics::AdType::RewardedVideo, "CollectDoubleGems");
  const engine::PrefsTransaction collect;
  if (GemManager* gems = GemManager::Instance.Get()) gems->ChangeGemNum(2 * GemRewardCount());
  ResetProgress();
}

void OtherWordCtrl::StopWaitingForAd() {
  // Reads and clears the flag in one step; with no advertisement pending the buttons are left
  // alone.
  if (!std::exchange(_adPending, false)) return;
  SetCollectButtons(_storedProgress.Get() >= GemRewardCount());
}

void OtherWordCtrl::ResetProgress() {
  const int goal = GemRewardCount();
  // The goal climbs 5, 10, 15, 20, 25 and then stays. Words counted beyond the old goal are not
  // carried over, as the progress goes back to 0.
  if (goal < kMaxGoal) Prefs::SetInt(TagIDs::CollectedOtherWordTotalGem, goal + kDefaultGoal);
  _storedProgress.Set(0);
  Init();
  SetCollectButtons(false);
}

void OtherWordCtrl::SetCollectButtons(bool on) {
  // A pending advertisement overrides the caller, so a Refresh in the meantime cannot make the
  // reward collectable twice.
  if (_adPending) on = false;
  if (collectButton) collectButton->interactable = on;
  if (adButton) adButton->interactable = on;
}

void OtherWordCtrl::OpenOtherWordsPanel() {
  MyEventCenter::Broadcast(MyEventType::CloseGuide, std::string(kGuideName));
  SFXManager::Play(0);
  SFXManager::Play(1);
  // The button sits inside the open page, so a second tap on it closes the page. This comes before
  // the PerfectClearanceOpen test, which therefore blocks opening but not closing.
  if (_otherWordsPanel && _otherWordsPanel->IsOpen()) {
    _otherWordsPanel->Close();
    return;
  }
  if (const UIManager* ui = UIManager::Instance.Get(); ui && ui->PerfectClearanceOpen()) return;
  if (otherWordsPanel) otherWordsPanel->SetActive(true);
}

}  // namespace game
