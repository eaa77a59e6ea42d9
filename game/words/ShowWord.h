#pragma once
// The spelled-word strip on the play screen: the row of letter tiles that shows the word while the
// player swipes, and the visible outcome of every finished swipe. A right word flies letter by
// letter into its board cells, a repeated one shakes its cells, any other word shakes the strip;
// the last word found ends the level, through the perfect-clearance page or straight to the
// level-end page.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/bonus/OtherWordFlight.h"

namespace game {

class DrawLine;
class MapCtrl;
class TextBox;

class ShowWord : public engine::Component {
 public:
  // Taken from the strip's own object when it is created.
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::ContentSizeFitter> _contentSizeFitter;
  engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
  engine::RectTransform* _rectTransform = nullptr;  // the strip's own; it rests at anchored X 0

  // Scene references.
  engine::Template textBox;             // the letter tile, its root carrying a TextBox and a Canvas
  engine::Ref<engine::Object> squares;  // the board root: cells named by row and column, and MapCtrl
  engine::Ref<DrawLine> drawLine;       // its touch flag is switched off while letters fly

  OtherWordFlight bonusFlight;  // where a bonus word flies, and what counts it

  std::string _spellingWord;  // the word the strip shows now; "" when empty

  // The board words found in this level, in the order found; emptied when the strip is disabled.
  std::vector<std::string> collectedWords;

  // Streak, perfect flag and the combo's drawing order (the combo and progress ball's state).
  bool _isShowComboOnTop = true;
  int _consecutiveCorrectSpellingsCount = 0;
  bool _perfectClearance = true;
  engine::Template combo;  // the combo popup, carrying a ComboCtrl

  // The idle prompt: seconds without a right word, or failed tries since the last, that pulse the
  // help buttons.
  float unsuccessfulTipTimeMax = 30;
  float tipTimeNow = 0;
  int unsuccessfulTipCountMax = 3;
  int tipCountNow = 0;  // failed tries since the idle prompt last restarted

  // Rebuilds the strip to show the word (after every letter added or removed).
  void ShowWords(const std::string& word);
  // Outcome of a board word of the level (its record's isShowed is already set).
  void MatchWords(const std::string& word);
  // Shakes and empties the strip; a failed try when it held letters. Also a panel-open listener.
  void HideWords();
  // Outcome of a bonus word of the level: the bonus-word flight's own work.
  void FlyToOtherWord();

  // The level's distinct board words: a word held by two records is found once.
  int DistinctWordCount() const;

  // Timings of the outcomes, in seconds of game time, and their sizes.
  static constexpr float kPulseTime = 0.1f;  // strip to 1.1 and back, each way
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kFlightStart = 0.2f;    // first letter leaves the strip
  static constexpr float kStripFadeTime = 0.2f;  // the strip's background fading as they leave
  static constexpr float kLetterGap = 0.05f;     // between two letters' flights
  static constexpr float kFlightTime = 0.5f;     // a letter's way into its cell
  static constexpr float kGrowTime = 0.3f;       // a flying letter grows to kGrowScale of its cell size
  static constexpr float kGrowScale = 1.5f;      // then shrinks to it in the rest of the flight
  static constexpr float kSettleTime = 0.15f;    // the cell back to scale 1 after the landing
  static constexpr float kShakeStep = 0.05f;     // one step of a shake
  static constexpr float kShakeOffset = 20;      // design pixels
  static constexpr float kFlashTime = 0.1f;      // a repeated word's cells to white
  static constexpr float kFlashBackTime = 0.3f;  // and back to the theme colour, from the first haptic
  static constexpr float kLastWordDelay = 2;     // the last missing word's pulse
  static constexpr float kReminderStep = 0.15f;  // its cells grow to kReminderScale and back, each way
  static constexpr float kReminderScale = 1.5f;
  static constexpr float kPlainEndDelay = 3;       // release to the level-end page
  static constexpr float kPerfectEndDelay = 0.7f;  // perfect page closed to the level-end page

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct CellShake {
    engine::Ref<engine::Object> cell;
    float restX = 0;
    engine::Sequence sequence;
    std::vector<engine::Tween> flashes;
  };

  struct Flight {
    engine::Ref<engine::Object> tile;
    engine::Ref<engine::Object> cell;
    float scale = 1;
  };

  void FlyLetter(const std::string& word);
  void StartFlights(const std::string& word, const std::vector<engine::Ref<engine::Object>>& tiles);
  void LetterFlight(const Flight& flight);
  void LastLetterLeft(engine::Object* cell, int wordLength);
  void ShakeMap(const std::string& word);
  void EndGame(float time);
  void DetermineLevelCompleted();
  void PlayPanelClose();
  void HideChildWordText();
  void ShowTheLastWordMap();
  // Stops a strip shake that has not emptied the strip yet, and puts the strip back at rest.
  void CancelPendingClear();
  void SetLayout(bool on);
  void KeepOverStrip(engine::Object& tile) const;
  void SetCanTouch(bool canTouch);
  bool AllWordsFound() const;
  MapCtrl* Map() const;  // the board root's, which finds a word's cells

  // The streak and perfect flag of the combo and progress ball, and the idle prompt's restart.
  void SpellingSuccess();
  void SpellingFiled();
  // The combo popup for the current streak.
  void ShowCombo();
  // The progress ball after the stars: the share of the level found while it is perfect.
  void UpDateProgressBall();
  // The idle prompt: restarts the timer that pulses the help buttons.
  void StartTipButtonsAnimation();
  engine::Routine UnsuccessfulPrompt();
  engine::RoutineHandle _tipRoutine;

  bool _lettersLeaving = false;                  // a found word's letters are still in the strip
  engine::Tween _fade;                           // the strip's background fading as the letters leave
  std::vector<engine::Sequence> _pendingClears;  // strip shakes still to empty the strip
  std::vector<CellShake> _cellShakes;            // board shakes running, with each cell's rest
};

}  // namespace game
