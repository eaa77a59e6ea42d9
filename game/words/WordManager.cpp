#include "game/words/WordManager.h"

#include <algorithm>

#include "engine/core/Engine.h"  // FindObjectOfType
#include "engine/core/Log.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/SwipeGuide.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/wheel/SmallCircle.h"

namespace game {
namespace {

bool IsLevelOne() { return LevelManager::Instance && LevelManager::Instance->FakeLevelNum() == 1; }

}  // namespace

void WordManager::Awake() {
  Instance = this;
  Current = this;
}

void WordManager::OnDestroy() {
  if (Instance == this) Instance.Reset();
  if (Current == this) Current.Reset();
}

void WordManager::ComposeWord(const std::string& letter) {
  spellingWord += letter;
  if (showWord) showWord->ShowWords(spellingWord);
}

void WordManager::ReduceLetter() {
  // The last letter, whole even if it is more than one byte of UTF-8.
  while (!spellingWord.empty() && (static_cast<unsigned char>(spellingWord.back()) & 0xC0) == 0x80)
    spellingWord.pop_back();
  if (!spellingWord.empty()) spellingWord.pop_back();
  if (showWord) showWord->ShowWords(spellingWord);
}

void WordManager::CompareWord() {
  const std::string w = spellingWord;
  LevelMessage* level = LevelMessage::Instance.Get();
  LevelMessage::WordInfo* boardWord = nullptr;
  bool bonusWord = false;
  if (level) {
    auto it = std::find_if(level->wordInfos.begin(), level->wordInfos.end(),
                           [&](const LevelMessage::WordInfo& info) { return info.word == w; });
    if (it != level->wordInfos.end()) boardWord = &*it;
    // An empty item of the bonus list ("a,b,") is no word: an empty release stays a wrong word.
    else
      bonusWord = !w.empty() &&
                  std::find(level->otherWord.begin(), level->otherWord.end(), w) != level->otherWord.end();
  }

  if (boardWord) {
    boardWord->isShowed = true;
    if (showWord) showWord->MatchWords(w);
    if (IsLevelOne()) MyEventCenter::Broadcast(MyEventType::CloseGuide, "Swipe");
    // Played on instead of tapping the star: the bonus-word lesson is over too.
    MyEventCenter::Broadcast(MyEventType::CloseGuide, "ExtraWords");
    engine::Log::Debug("拼写正确");
  } else if (bonusWord) {
    if (showWord) showWord->FlyToOtherWord();
    engine::Log::Debug("其他词库");
  } else {
    if (showWord) showWord->HideWords();
    engine::Log::Debug("拼写错误");
    if (IsLevelOne() && !w.empty())
      if (auto* guide = engine::Object::FindObjectOfType<SwipeGuide>()) guide->ShowHand();
  }
  ClearWord();
}

void WordManager::ClearWord() {
  spellingWord.clear();
  // Walk a copy: a letter's look change must not be able to disturb the list being walked.
  const std::vector<engine::Ref<SmallCircle>> selected = smallCircles;
  for (const engine::Ref<SmallCircle>& circle : selected)
    if (circle) circle->ChangeColor(false);
  smallCircles.clear();
}

}  // namespace game
