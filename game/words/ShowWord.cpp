/*
 * Turns the word being swiped into a row of tiles and drives what follows when the swipe ends.
 * ShowWords rebuilds the row from scratch, and its empty form clears it. MatchWords records a
 * found word and starts a chain that runs over several frames: FlyLetter pulses the strip,
 * StartFlights times the letters, LetterFlight moves each one and LastLetterLeft gives input and
 * boosters back. _lettersLeaving is set for the length of that chain and keeps HideWords from
 * clearing the strip under it. The collected words, compared with the level's distinct words,
 * decide when the delayed end steps may run.
 */
#include "game/words/ShowWord.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/audio/VibratorManager.h"
#include "game/board/MapCtrl.h"
#include "game/combo/ComboCtrl.h"
#include "game/combo/StarIconMoveAnimation.h"
#include "game/combo/TipButtonAnimation.h"
#include "game/combo/WaterWaveSpriteShaderController.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/SwipeGuide.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/theme/ThemeMessage.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/UIManager.h"
#include "game/wheel/SplitLetters.h"
#include "game/words/TextBox.h"

namespace game {
namespace {

using engine::Object;
using engine::Ref;
using engine::Vector3;

// Sound effects of the main list.
constexpr int kRepeatWordClip = 2;
constexpr int kLetterLandsClip = 4;
constexpr int kWrongWordClip = 6;
constexpr int kRightWordClip = 8;
constexpr int kLevelCompleteClip = 10;

// The board letter's reference size: a cell this wide over 2 shows the tile at scale 1.
constexpr float kCellReference = 240;

// White stands in when there is no theme instance, so callers can paint without a check.
engine::Color ThemeColor() {
  return ThemeMessage::Instance ? ThemeMessage::Instance->color : engine::Color::White();
}

// What shows a board cell's colour: its own face, and the found letters that cover it.
std::vector<engine::Image*> Faces(Object& cell) {
  std::vector<engine::Image*> faces;
  if (auto* face = cell.GetComponent<engine::Image>()) faces.push_back(face);
  for (int i = 0; i < cell.childCount(); ++i)
    if (auto* box = cell.GetChild(i).GetComponent<TextBox>(); box && box->_backgroundImage)
      faces.push_back(box->_backgroundImage.Get());
  return faces;
}

// Without a level manager the number is 0, which matches neither the level 1 guide test nor the
// level 2 and up test for the perfect page.
int LevelNumber() { return LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 0; }

}  // namespace

void ShowWord::Awake() {
  _image = GetComponent<engine::Image>();
  _contentSizeFitter = GetComponent<engine::ContentSizeFitter>();
  _horizontalLayoutGroup = GetComponent<engine::HorizontalLayoutGroup>();
  _rectTransform = rectTransform();
  // Both listeners answer the same event. HideWords leaves the tiles in place until its shake
  // ends, so HideChildWordText still finds them.
  MyEventCenter::AddListener(MyEventType::CloseCanvasOverLayer, CallBack<>::From<&ShowWord::HideWords>(this));
  MyEventCenter::AddListener(MyEventType::CloseCanvasOverLayer,
                             CallBack<>::From<&ShowWord::HideChildWordText>(this));
}

void ShowWord::OnEnable() {
  if (_image) _image->color = ThemeColor();
  _consecutiveCorrectSpellingsCount = 0;
  _isShowComboOnTop = true;
  // The failed try clears the perfect flag; the level then starts perfect again.
  SpellingFiled();
  _perfectClearance = true;
  // Must follow SpellingFiled, which adds a failed try: the restarted prompt sets that count back
  // to 0.
  StartTipButtonsAnimation();
}

void ShowWord::OnDisable() {
  // HideWords does nothing while this is set, so the strip must not be enabled again with it left
  // on.
  _lettersLeaving = false;
  ShowWords("");
  // With no collected words AllWordsFound is false, so a perfect-page callback that arrives late
  // gets nothing out of EndGame or DetermineLevelCompleted.
  collectedWords.clear();
  CancelInvoke(&ShowWord::DetermineLevelCompleted);
}

void ShowWord::OnDestroy() {
  engine::Tweens::Kill(transform());
  MyEventCenter::RemoveListener(MyEventType::CloseCanvasOverLayer,
                                CallBack<>::From<&ShowWord::HideWords>(this));
  MyEventCenter::RemoveListener(MyEventType::CloseCanvasOverLayer,
                                CallBack<>::From<&ShowWord::HideChildWordText>(this));
}

void ShowWord::ShowWords(const std::string& word) {
  // An empty word cancels nothing here: it is also what a shake passes from its own last callback.
  if (!word.empty()) {
    // A new word owns the strip: an earlier shake must not empty it, nor a fade hide it.
    CancelPendingClear();
    _fade.Kill();
  }
  // StartFlights leaves the layout off; new tiles need it on to be lined up.
  SetLayout(true);
  Object& strip = gameObject();
  // Destroyed at once, and from the end so the remaining indexes hold. Old tiles still present
  // would be counted with the new ones when FlyLetter compares the child count with the word's
  // length.
  for (int i = strip.childCount() - 1; i >= 0; --i) Object::DestroyImmediate(&strip.GetChild(i));
  if (textBox) {
    for (const std::string& letter : SplitLetters(word)) {
      Object& tile = engine::Instantiate(textBox, &strip);
      if (auto* box = tile.GetComponent<TextBox>()) box->SetText(letter);
      KeepOverStrip(tile);
    }
  }
  if (word.empty()) {
    if (_image) _image->SetEnabled(false);
  } else {
    if (_image) {
      // The fade from StartFlights takes the background's alpha down to 0; writing the whole
      // colour again replaces it.
      _image->color = ThemeColor();
      _image->SetEnabled(true);
    }
    if (LevelNumber() == 1)
      if (auto* guide = Object::FindObjectOfType<SwipeGuide>()) guide->HideHand();
  }
  _spellingWord = word;
}

void ShowWord::KeepOverStrip(Object& tile) const {
  // A strip raised over a lesson's backdrop takes its letters with it.
  auto* own = tile.GetComponent<engine::Canvas>();
  const engine::Canvas* strip = engine::Canvas::Of(gameObject());
  // Raises a tile, never lowers it: with the strip at order 12, a tile at 5 goes to 12 and a tile
  // at 15 stays. Both canvases must override sorting for this to apply.
  if (own && own->overrideSorting && strip && strip->overrideSorting && strip->sortingOrder > own->sortingOrder)
    own->sortingOrder = strip->sortingOrder;
}

void ShowWord::MatchWords(const std::string& word) {
  // A repeated word is not collected twice. Its cells shake on the board, and HideWords also
  // counts a failed try if letters are in the strip, which ends the streak and the perfect run.
  if (std::find(collectedWords.begin(), collectedWords.end(), word) != collectedWords.end()) {
    ShakeMap(word);
    HideWords();
    return;
  }
  // Added before FlyLetter, whose test for one word left counts this word as found.
  collectedWords.push_back(word);
  // A word held by two records is found in both.
  if (LevelMessage* level = LevelMessage::Instance.Get())
    for (LevelMessage::WordInfo& info : level->wordInfos)
      if (info.word == word) info.isShowed = true;
  FlyLetter(word);

  if (!AllWordsFound()) return;
  // On a perfect run the end waits for the page's callback; otherwise the end steps are timed from
  // here.
  if (_perfectClearance && LevelNumber() >= 2) {
    CancelInvoke(&ShowWord::DetermineLevelCompleted);
    if (UIManager* ui = UIManager::Instance.Get()) {
      // The page holds the callback for as long as it is open, so the strip is reached through a
      // Ref and checked first.
      Ref<ShowWord> self = this;
      ui->OpenPerfectClearancePage([self] {
        ShowWord* strip = self.Get();
        if (!strip) return;
        strip->EndGame(0);
        strip->Invoke(&ShowWord::DetermineLevelCompleted, kPerfectEndDelay);
      });
    }
  } else {
    // The play panel is told to close after 1 s and the level-end page follows at 3 s. Any earlier
    // end call is cancelled first so that one is pending.
    EndGame(1);
    CancelInvoke(&ShowWord::DetermineLevelCompleted);
    Invoke(&ShowWord::DetermineLevelCompleted, kPlainEndDelay);
  }
}

void ShowWord::FlyToOtherWord() {
  // If Fly returns false, the word ends with a shake like a wrong one; if true, the tiles go at
  // once.
  if (!bonusFlight.Fly(gameObject(), _spellingWord)) return HideWords();
  ShowWords("");
}

void ShowWord::HideWords() {
  // A found word's letters still leaving: no try to fail, and none of them may be lost.
  if (!_rectTransform || _lettersLeaving) return;
  // Finished shakes are dropped here so the list does not grow with each wrong word.
  std::erase_if(_pendingClears, [](const engine::Sequence& s) { return !s.IsActive(); });
  engine::RectTransform& rect = *_rectTransform;
  engine::Sequence shake = engine::Sequence::Create();
  // Runs at the first step, after the caller's own work: the letters are still in the strip.
  shake.InsertCallback(0, [this] {
    // An empty strip, as when a panel opens between swipes, makes no sound and counts no failed
    // try.
    if (gameObject().childCount() < 1) return;
    SFXManager::Play(kWrongWordClip);
    SpellingFiled();
  });
  // Eight steps of 0.05 s swing the strip to 20 and -20 twice and end at its rest X of 0. The
  // letters are therefore cleared 0.4 s after the shake starts.
  for (float x : {kShakeOffset, 0.0f, -kShakeOffset, 0.0f, kShakeOffset, 0.0f, -kShakeOffset, 0.0f})
    shake.Append(engine::Tweens::AnchorPosX(rect, x, kShakeStep));
  shake.AppendCallback([this] { ShowWords(""); });
  // The callbacks use this, so the sequence is tied to the component's life.
  shake.SetLink(*this);
  _pendingClears.push_back(shake);
}

void ShowWord::CancelPendingClear() {
  bool stopped = false;
  for (engine::Sequence& s : _pendingClears) {
    if (!s.IsActive()) continue;
    s.Kill();
    stopped = true;
  }
  _pendingClears.clear();
  // A shake killed midway can leave the strip anywhere between -20 and 20. X goes back to its rest
  // and Y is kept. Shakes that had already finished need no reset.
  if (stopped && _rectTransform)
    _rectTransform->SetAnchoredPosition({0, _rectTransform->anchoredPosition().y});
}

void ShowWord::FlyLetter(const std::string& word) {
  // Raises the streak now, so the combo shown by LastLetterLeft already includes this word.
  SpellingSuccess();
  // The boosters switched off here and the hold taken on drawLine below are given back in
  // LastLetterLeft, so each path through the flights has to reach it.
  MyEventCenter::Broadcast(MyEventType::PropSwitch, false);
  SFXManager::Play(kRightWordClip);
  _lettersLeaving = true;
  if (drawLine) drawLine->HoldOff(this);

  // The letters that fly are the checked word's, taken now: a shake started earlier must not
  // empty the strip under them, and a strip emptied meanwhile (a page opened over a held swipe)
  // shows the word again first, laid out before the letters leave.
  CancelPendingClear();
  // For a three-letter word, a strip emptied meanwhile has 0 children against 3 letters and is
  // rebuilt. A strip showing another word is rebuilt even when the lengths agree.
  const bool rebuilt =
      _spellingWord != word || gameObject().childCount() != static_cast<int>(SplitLetters(word).size());
  // Rebuilt tiles keep the layout on during the pulse so they get their places; StartFlights then
  // switches it off. Tiles already in place can be frozen now.
  if (rebuilt)
    ShowWords(word);
  else
    SetLayout(false);
  // Held as Refs because the pulse runs before they are used, and a tile destroyed by then has to
  // read as null.
  std::vector<Ref<Object>> tiles;
  for (int i = 0; i < gameObject().childCount(); ++i) tiles.emplace_back(&gameObject().GetChild(i));

  engine::Transform& strip = transform();
  engine::Sequence pulse = engine::Sequence::Create();
  // Up and back take 0.1 s each, so the first letter leaves 0.2 s after the check, which is
  // kFlightStart.
  pulse.Append(engine::Tweens::Scale(strip, Vector3(kPulseScale, kPulseScale, 0), kPulseTime))
      .Append(engine::Tweens::Scale(strip, Vector3(1, 1, 0), kPulseTime))
      .AppendCallback([this, word, tiles] { StartFlights(word, tiles); })
      .SetLink(*this);

  // This word is already collected. In a level of 5 distinct words the fourth find gives 5 == 4 +
  // 1 and schedules the reminder for the one still missing.
  if (DistinctWordCount() == static_cast<int>(collectedWords.size()) + 1)
    Invoke(&ShowWord::ShowTheLastWordMap, kLastWordDelay);
}

void ShowWord::StartFlights(const std::string& word, const std::vector<Ref<Object>>& tiles) {
  // With the layout on, the letters still waiting would close up each time one leaves.
  SetLayout(false);
  // Kept in _fade so that ShowWords can stop it when the next word needs the background.
  if (_image) _fade = engine::Tweens::Fade(*_image, 0, kStripFadeTime);

  // The cells of every record of the word; a record the board has no cells for is skipped.
  std::vector<std::vector<Object*>> records;
  if (LevelMessage* level = LevelMessage::Instance.Get())
    if (const MapCtrl* map = Map())
      for (const LevelMessage::WordInfo& info : level->wordInfos)
        if (info.word == word)
          if (std::vector<Object*> cells = map->WordCells(info); !cells.empty())
            records.push_back(std::move(cells));
  const std::vector<std::string> letters = SplitLetters(word);
  const int n = static_cast<int>(letters.size());
  if (records.empty() || n == 0) {
    // Nothing to fly (no cells for the word, or the level changed under it): the strip empties,
    // and input and the boosters come back anyway.
    ShowWords("");
    // A null cell means no stars and no progress ball update, but the rest of the ending still
    // runs.
    LastLetterLeft(nullptr, n);
    return;
  }

  // Every record gets letters: the strip's for the first, copies made where they stand for any
  // other record of the same word.
  std::vector<std::vector<Ref<Object>>> sets{tiles};
  // Starts at 1 because the strip's own tiles already serve record 0.
  for (size_t k = 1; k < records.size(); ++k) {
    std::vector<Ref<Object>>& set = sets.emplace_back();
    for (int i = 0; i < n; ++i) {
      if (!textBox) {
        // An empty entry keeps the set's indexes in step with the letters; LetterFlight skips it.
        set.emplace_back();
        continue;
      }
      Object& copy = engine::Instantiate(textBox, &gameObject());
      if (auto* box = copy.GetComponent<TextBox>()) box->SetText(letters[static_cast<size_t>(i)]);
      Object* original = i < static_cast<int>(tiles.size()) ? tiles[static_cast<size_t>(i)].Get() : nullptr;
      // The layout group is off by now, so a copy has to be given the original's place and size by
      // hand.
      if (original && copy.rectTransform() && original->rectTransform()) {
        copy.rectTransform()->SetAnchoredPosition(original->rectTransform()->anchoredPosition());
        copy.rectTransform()->SetSizeDelta(original->rectTransform()->sizeDelta());
      }
      set.emplace_back(&copy);
    }
  }

  for (int i = 0; i < n; ++i) {
    std::vector<Flight> flights;
    for (size_t k = 0; k < records.size(); ++k) {
      Flight f;
      // Letter i goes to cell i, so the cells have to come in the word's letter order.
      f.cell = records[k][static_cast<size_t>(i)];
      if (i < static_cast<int>(sets[k].size())) f.tile = sets[k][static_cast<size_t>(i)];
      // A cell 120 wide gives 120 / 240 * 2 = 1, and one 90 wide gives 0.75. Without a usable cell
      // the scale stays 1.
      if (Object* cell = f.cell.Get(); cell && cell->rectTransform())
        f.scale = cell->rectTransform()->rect().width / kCellReference * 2;
      flights.push_back(f);
    }
    const bool last = i == n - 1;
    // A three-letter word leaves at 0, 0.05 and 0.1 s. The flights are captured by value because
    // these timers fire after this method has returned.
    engine::Tweens::Timer(static_cast<float>(i) * kLetterGap)
        .OnComplete([this, flights, last, n] {
          for (const Flight& f : flights) LetterFlight(f);
          // A letter gone from the strip is skipped; the last one still gives input back.
          if (last) LastLetterLeft(flights.front().cell.Get(), n);
        })
        .SetLink(*this);
  }
}

void ShowWord::LetterFlight(const Flight& flight) {
  Object* tile = flight.tile.Get();
  Object* cell = flight.cell.Get();
  if (!tile || !cell) return;
  // Once it is the cell's child, the tile is no longer destroyed by a strip rebuild, and Faces
  // finds it when the word is repeated.
  tile->SetParent(cell, true);
  if (auto* box = tile->GetComponent<TextBox>()) box->SetColor(ThemeColor());

  const float s = flight.scale;
  Ref<Object> tileRef = tile;
  engine::Sequence flightSequence = engine::Sequence::Create();
  // The move lasts 0.5 s. Meanwhile the tile grows to 1.5 times its final scale by 0.3 s and
  // shrinks back by 0.5 s: for s = 0.75 that is 1.125, then 0.75. The cell then settles until 0.65
  // s, and the tile gives up its own sorting.
  flightSequence.Insert(0, engine::Tweens::Move(tile->transform(), cell->transform().position(), kFlightTime))
      .Insert(0,
              engine::Tweens::Scale(tile->transform(), Vector3(kGrowScale * s, kGrowScale * s, 0), kGrowTime))
      .Insert(kGrowTime, engine::Tweens::Scale(tile->transform(), Vector3(s, s, 0), kFlightTime - kGrowTime))
      .InsertCallback(kFlightTime,
                      [tileRef] {
                        // The sound and the haptic play even if the tile has gone; the effect
                        // needs the tile.
                        SFXManager::Play(kLetterLandsClip);
                        if (Object* t = tileRef.Get())
                          if (auto* box = t->GetComponent<TextBox>()) box->StartEffect();
                        VibratorManager::Trigger(HapticTypes::Selection);
                      })
      .Insert(kFlightTime, engine::Tweens::Scale(cell->transform(), Vector3(1, 1, 1), kSettleTime))
      .InsertCallback(kFlightTime + kSettleTime, [tileRef] {
        // Landed: drawn with its cell from now on.
        if (Object* t = tileRef.Get())
          if (auto* canvas = t->GetComponent<engine::Canvas>()) {
            canvas->sortingOrder = 0;
            canvas->overrideSorting = false;
          }
      });
}

void ShowWord::LastLetterLeft(Object* cell, int wordLength) {
  MyEventCenter::Broadcast(MyEventType::PropSwitch, true);
  ShowCombo();
  if (cell)
    if (StarIconMoveAnimation* stars = StarIconMoveAnimation::Initialized()) {
      Ref<ShowWord> self = this;
      // The ball moves when the stars call back, not when the letter leaves. The strip may be gone
      // by then, hence the Ref.
      stars->MoveToTarget(cell->transform(), wordLength, [self] {
        if (ShowWord* strip = self.Get()) strip->UpDateProgressBall();
      });
    }
  if (MapCtrl* map = Map()) map->FindUnshowedLetter();
  // The letters are out of the strip, so HideWords may shake and empty it again.
  _lettersLeaving = false;
  // After the level's last word input stays off; otherwise it comes back unless a page or a
  // lesson opened meanwhile still holds it.
  if (!AllWordsFound() && drawLine) drawLine->LetGo(this);
}

void ShowWord::ShakeMap(const std::string& word) {
  SFXManager::Play(kRepeatWordClip);
  LevelMessage* level = LevelMessage::Instance.Get();
  const MapCtrl* map = Map();
  if (!level || !map) return;
  // Finished shakes are removed first, so a match found below is one still running.
  std::erase_if(_cellShakes, [](const CellShake& s) { return !s.cell || !s.sequence.IsActive(); });
  const engine::Color theme = ThemeColor();
  for (const LevelMessage::WordInfo& info : level->wordInfos) {
    if (info.word != word) continue;
    for (Object* cell : map->WordCells(info)) {
      engine::RectTransform* rect = cell ? cell->rectTransform() : nullptr;
      if (!rect) continue;
      // A cell still shaking from an earlier repeat starts again from where it rests.
      float x = rect->anchoredPosition().x;
      auto running = std::find_if(_cellShakes.begin(), _cellShakes.end(),
                                  [cell](const CellShake& s) { return s.cell.Get() == cell; });
      if (running != _cellShakes.end()) {
        // Uses the stored rest, not the present X: a cell resting at 100 and caught at 112 would
        // otherwise take 112 as its rest and drift with each repeat.
        x = running->restX;
        running->sequence.Kill();
        // The flashes to white run outside the sequence, so killing the sequence does not stop
        // them.
        for (engine::Tween& flash : running->flashes) flash.Kill();
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        _cellShakes.erase(running);
      }
      CellShake shake;
      shake.cell = cell;
      shake.restX = x;
      const std::vector<engine::Image*> faces = Faces(*cell);
      for (engine::Image* face : faces)
        shake.flashes.push_back(engine::Tweens::Color(*face, engine::Color::White(), kFlashTime));
      shake.sequence = engine::Sequence::Create();
      // Each round is four steps, 0.2 s, with a haptic at its end, so at 0.2 and 0.4 s. The return
      // to the theme colour starts at 0.2 s and lasts until 0.5 s, a little past the last swing.
      for (int round = 0; round < 2; ++round) {
        for (float dx : {kShakeOffset, 0.0f, -kShakeOffset, 0.0f})
          shake.sequence.Append(engine::Tweens::AnchorPosX(*rect, x + dx, kShakeStep));
        shake.sequence.AppendCallback([] { VibratorManager::Trigger(HapticTypes::LightImpact); });
      }
      for (engine::Image* face : faces)
        shake.sequence.Insert(4 * kShakeStep, engine::Tweens::Color(*face, theme, kFlashBackTime));
      shake.sequence.SetLink(*cell);
      _cellShakes.push_back(std::move(shake));
    }
  }
}

void ShowWord::EndGame(float time) {
  if (!AllWordsFound()) return;
  // Touch goes off at once, while the panel closes only after the delay.
  SetCanTouch(false);
  Invoke(&ShowWord::PlayPanelClose, time);
  engine::Log::Debug("关卡完成！");
}

void ShowWord::PlayPanelClose() {
  UIManager* ui = UIManager::Instance.Get();
  if (!ui || !ui->playPanel) return;
  if (auto* panel = ui->playPanel->GetComponent<PlayPanel>()) panel->Close();
}

void ShowWord::DetermineLevelCompleted() {
  // Checked again because this runs from a delayed call and the strip may have been disabled and
  // cleared since it was scheduled.
  if (!AllWordsFound()) return;
  if (UIManager* ui = UIManager::Instance.Get()) {
    ui->ClosePlayPanel();
    ui->OpenEndPanel();
  }
  SFXManager::Play(kLevelCompleteClip);
  engine::Log::Debug("关卡完成！弹出结束界面");
}

void ShowWord::HideChildWordText() {
  Object& strip = gameObject();
  for (int i = 0; i < strip.childCount(); ++i)
    if (auto* canvas = strip.GetChild(i).GetComponent<engine::Canvas>()) canvas->overrideSorting = false;
  // Holds for the next combo only: ShowCombo sets it back to true.
  _isShowComboOnTop = false;
}

void ShowWord::ShowTheLastWordMap() {
  LevelMessage* level = LevelMessage::Instance.Get();
  MapCtrl* map = Map();
  if (!level || !map) return;
  // Looked up when the delay is over, not when it was scheduled: if the last word was found within
  // those 2 s, no record is missing and nothing pulses.
  auto missing = std::find_if(level->wordInfos.begin(), level->wordInfos.end(),
                              [](const LevelMessage::WordInfo& info) { return !info.isShowed; });
  if (missing == level->wordInfos.end()) return;
  const engine::Color theme = ThemeColor();
  const std::vector<Object*> cells = map->WordCells(*missing);
  for (size_t i = 0; i < cells.size(); ++i) {
    Object* cell = cells[i];
    if (!cell) continue;
    if (cell->childCount() >= 1)
      if (auto* image = cell->GetChild(0).GetComponent<engine::Image>()) image->color = theme;
    // The callback waits for the cell's turn, so the cell and the map are held as Refs and checked
    // then.
    Ref<Object> cellRef = cell;
    Ref<MapCtrl> mapRef = map;
    engine::Sequence pulse = engine::Sequence::Create();
    // Cell i starts i * 0.05 s late and takes 0.15 s each way: the third one grows at 0.1 s and is
    // back at scale 1 by 0.4 s.
    pulse.AppendInterval(static_cast<float>(i) * kLetterGap)
        .AppendCallback([cellRef, mapRef] {
          SFXManager::Play(kLetterLandsClip);
          // Grown, it covers its hidden neighbours but never a found letter.
          if (cellRef && mapRef) mapRef->DrawUnderShownCells(*cellRef);
        })
        .Append(engine::Tweens::Scale(cell->transform(), kReminderScale, kReminderStep))
        .Append(engine::Tweens::Scale(cell->transform(), 1.0f, kReminderStep))
        .SetLink(*cell);
  }
}

void ShowWord::SpellingSuccess() {
  StartTipButtonsAnimation();
  ++_consecutiveCorrectSpellingsCount;
  engine::Log::Debugf("count message: add{}", _consecutiveCorrectSpellingsCount);
}

void ShowWord::SpellingFiled() {
  _consecutiveCorrectSpellingsCount = 0;
  _perfectClearance = false;
  // UnsuccessfulPrompt reads this count once a second, so the third failed try shows its effect at
  // the next tick, not at once.
  ++tipCountNow;
  if (auto* ball = WaterWaveSpriteShaderController::Initialized()) ball->ChangeY(0);
}

void ShowWord::ShowCombo() {
  Object* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  ComboCtrl::Show(combo, parent, _consecutiveCorrectSpellingsCount, _isShowComboOnTop);
  _isShowComboOnTop = true;
}

void ShowWord::UpDateProgressBall() {
  const int words = LevelMessage::Instance ? static_cast<int>(LevelMessage::Instance->wordInfos.size()) : 0;
  if (auto* ball = WaterWaveSpriteShaderController::Initialized())
    ball->ChangeY(WaterWaveSpriteShaderController::BallValue(_perfectClearance,
                                                             _consecutiveCorrectSpellingsCount, words));
}

void ShowWord::StartTipButtonsAnimation() {
  // Two prompts running together would both add to tipTimeNow and reach the limit early.
  if (_tipRoutine) StopRoutine(_tipRoutine);
  _tipRoutine = StartRoutine(UnsuccessfulPrompt());
}

engine::Routine ShowWord::UnsuccessfulPrompt() {
  tipTimeNow = 0;
  tipCountNow = 0;
  // Clears the earlier pulse, so a right word also ends a prompt that is already showing.
  if (auto* pulse = TipButtonAnimation::Instance()) pulse->ClearTweenList();
  // Ends after 30 ticks of one second or on the tick that finds 3 failed tries, whichever comes
  // first. The routine then pulses the buttons and finishes; StartTipButtonsAnimation has to run
  // for another round.
  while (tipTimeNow < unsuccessfulTipTimeMax && tipCountNow < unsuccessfulTipCountMax) {
    co_await engine::WaitForSeconds(1);
    tipTimeNow += 1;
  }
  if (auto* pulse = TipButtonAnimation::Instance()) pulse->PlayAnimation();
}

int ShowWord::DistinctWordCount() const {
  const LevelMessage* level = LevelMessage::Instance.Get();
  if (!level) return 0;
  // Three records holding two equal words and one other count as 2, matching collectedWords, which
  // takes a word once.
  std::set<std::string> words;
  for (const LevelMessage::WordInfo& info : level->wordInfos) words.insert(info.word);
  return static_cast<int>(words.size());
}

bool ShowWord::AllWordsFound() const {
  // Only a level with words can be finished.
  const int distinct = DistinctWordCount();
  // Comparing sizes is enough because MatchWords returns early on a repeat, so collectedWords
  // holds no duplicates.
  return distinct > 0 && static_cast<int>(collectedWords.size()) >= distinct;
}

MapCtrl* ShowWord::Map() const { return squares ? squares->GetComponent<MapCtrl>() : nullptr; }

void ShowWord::SetLayout(bool on) {
  // Fitter and group are switched together: one sizes the strip and the other places the tiles,
  // and both must leave letters alone while they fly.
  if (_contentSizeFitter) _contentSizeFitter->SetEnabled(on);
  if (_horizontalLayoutGroup) _horizontalLayoutGroup->SetEnabled(on);
}

void ShowWord::SetCanTouch(bool canTouch) {
  if (drawLine) drawLine->_canTouch = canTouch;
}

}  // namespace game
