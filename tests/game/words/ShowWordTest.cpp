// The spelled-word strip and the word outcomes: tiles, the right word's flight into its cells, the
// repeat and wrong-word shakes, the last-word reminder and both ends of a level, on a small board
// of two crossing words (CAT along row 0, TEA down column 2, crossing in cell "02").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/prefabs/BoardCell.h"
#include "app/prefabs/TextBox.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/audio/VibratorManager.h"
#include "game/board/MapCtrl.h"
#include "game/combo/StarIconMoveAnimation.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/SwipeGuide.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/theme/ThemeMessage.h"
#include "game/ui/PerfectClearancePage.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/UIManager.h"
#include "game/words/ShowWord.h"
#include "game/words/TextBox.h"
#include "platform/java/Bridge.h"

namespace game {
namespace {

using engine::Object;
using engine::Ref;
using Strings = std::vector<std::string>;

// Plays whole words through the spelled-word strip on a small board and checks what happens, and
// when. Recording subclasses stand in for the pages, the stars and the guide; together with the
// sounds, haptics and tile moves that Frame() collects, they write into one Timeline. A test calls
// Build, spells with Spell, starts the timeline at the moment that counts, releases the word,
// steps frames and compares times. Frames of 5 ms are fine enough to tell apart steps that lie
// 0.05 s from each other.
constexpr float kDt = 0.005f;
// A step happens in the first frame at or after its time; a tween made in a callback starts a
// frame later, and the letters' flights are two such levels deep.
constexpr float kSlack = 3 * kDt;
constexpr float kCellSize = 180;  // letters land at 180 / 240 x 2 = 1.5
constexpr float kCellPitch = 190;
const engine::Color kTheme{0.2f, 0.5f, 0.9f, 1};

::testing::AssertionResult Near(const engine::Color& a, const engine::Color& b, float tolerance = 1e-4f) {
  if (std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance &&
      std::abs(a.a - b.a) < tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs ("
                                       << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

// What happened when, in seconds after the action under test.
struct Event {
  float t;
  std::string what;
};

// Events get their time when added, measured from the latest Start. Start does not drop older
// events, so tests clear the list themselves where those would be in the way.
class Timeline {
 public:
  void Start() { origin_ = engine::Time::time(); }
  void Add(std::string what) { events.push_back({engine::Time::time() - origin_, std::move(what)}); }
  // Times of the events named `what`, in order.
  std::vector<float> Times(const std::string& what) const {
    std::vector<float> out;
    for (const Event& e : events)
      if (e.what == what) out.push_back(e.t);
    return out;
  }
  // Names of the events from `from` seconds on, in order, keeping only those in `names`.
  Strings Order(const Strings& names, float from = 0) const {
    Strings out;
    for (const Event& e : events)
      if (e.t >= from && std::find(names.begin(), names.end(), e.what) != names.end()) out.push_back(e.what);
    return out;
  }
  std::vector<Event> events;

 private:
  float origin_ = 0;
};

// Writes "<name> on" and "<name> off" as its object is switched on and off: the pages the level
// end opens and closes, as the panel switcher switches them.
class Switched : public engine::Component {
 public:
  Timeline* timeline = nullptr;
  std::string what;

 protected:
  void OnEnable() override {
    if (timeline) timeline->Add(what + " on");
  }
  void OnDisable() override {
    if (timeline) timeline->Add(what + " off");
  }
};

struct PropListener : engine::Trackable {
  Timeline* timeline = nullptr;
  void OnPropSwitch(bool on) { timeline->Add(on ? "PropSwitch(true)" : "PropSwitch(false)"); }
};

LevelMessage::WordInfo Word(int row, int column, std::string word, std::string direction) {
  LevelMessage::WordInfo info;
  info.startRow = row;
  info.startColumn = column;
  info.word = std::move(word);
  info.direction = std::move(direction);
  return info;
}

// C, A and T lie in "00", "01" and "02", and T, E and A in "02", "12" and "22".
const std::vector<LevelMessage::WordInfo> kCrossing = {Word(0, 0, "CAT", "H"), Word(0, 2, "TEA", "V")};

class ShowWordTest : public ::testing::Test {
 protected:
  ShowWordTest() : savedDevelopment_(engine::Log::DevelopmentEnabled()) {
    engine::Log::SetDevelopment(true);
    engine::Log::SetStderr(false);  // the captured lines are checked instead
    engine::Prefs::Close();
    engine::SystemInfo::SetOperatingSystem("Android OS 7.1.2 / API-25 (N2G47H/4128379)");  // plain vibrations
  }
  ~ShowWordTest() override {
    ClearScene();  // before the timeline its pages write to goes
    engine::SystemInfo::Reset();
    engine::Log::SetStderr(true);
    engine::Log::SetDevelopment(savedDevelopment_);
  }

  // The play screen's pieces that the strip talks to, on the given words and level number.
  // A second call replaces the first one's scene.
  void Build(const std::vector<LevelMessage::WordInfo>& words = kCrossing, int levelNumber = 2) {
    ClearScene();
    engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, levelNumber);
    {
      engine::BuildScope scope;
      BuildObjects(words);
    }
    theme->color = kTheme;
    level->wordInfos = words;
    drawLine->_canTouch = true;  // as the play screen's start leaves it
    props.timeline = &timeline;
    MyEventCenter::AddListener(MyEventType::PropSwitch, PropCallBack());
  }
  CallBack<bool> PropCallBack() { return CallBack<bool>::From<&PropListener::OnPropSwitch>(&props); }

  void ClearScene() {
    for (Ref<Object>& root : roots_)
      if (root) Object::DestroyImmediate(root.Get());
    roots_.clear();
    watched_.clear();
    timeline.events.clear();
    if (MyEventCenter::ListenerCount(MyEventType::PropSwitch) != 0)
      MyEventCenter::RemoveListener(MyEventType::PropSwitch, PropCallBack());
    ui = nullptr;
    stars = nullptr;
    barX_ = -PlayPanel::kOutX;  // where the bars start when the panel opens
    barsLeaving_ = false;
    std::fill(std::begin(starsShown_), std::end(starsShown_), false);
  }

  Object& Root(const char* name, bool ui = false) {
    Object& o = Object::Create(name, nullptr, ui);
    // Listed so that ClearScene can destroy it. Children go with their root and need no entry of
    // their own.
    roots_.emplace_back(&o);
    return o;
  }

  void BuildObjects(const std::vector<LevelMessage::WordInfo>& words) {
    Root("LevelManager").AddComponent<LevelManager>();
    level = &Root("LevelMessage").AddComponent<LevelMessage>();
    theme = &Root("ThemeMessage").AddComponent<ThemeMessage>();
    theme->themeColors = {kTheme};

    Object& sfxObject = Root("SFXManager");
    sfxObject.AddComponent<engine::AudioSource>();
    auto& sfx = sfxObject.AddComponent<SFXManager>();
    for (int i = 0; i < 15; ++i)
      sfx.clip_list.push_back(std::make_shared<engine::AudioClip>("sound " + std::to_string(i),
                                                                  std::vector<std::int16_t>(80, 0), 1, 8000));
    Root("VibratorManager").AddComponent<VibratorManager>();

    ui = &Root("UIManager").AddComponent<UIManager>();
    ui->play = Journal(Root("Play"), "play");
    Object& panelObject = Root("PlayPanel", true);
    panelObject.AddComponent<engine::Canvas>();
    auto& panel = panelObject.AddComponent<PlayPanel>();
    panel.leftPart = Object::CreateUI("LeftPart", &panelObject);
    panel.rightPart = Object::CreateUI("RightPart", &panelObject);
    ui->playPanel = panelObject;
    ui->endPanel = Journal(Root("EndPanel"), "end page");
    Object& perfectObject = Journal(Root("PerfectPanel"), "perfect page");
    perfect = &perfectObject.AddComponent<PerfectClearancePage>();
    ui->perfectPanel = perfect;
    ui->endPanel->SetActive(false);
    perfectObject.SetActive(false);
    stars = &Root("Stars").AddComponent<StarIconMoveAnimation>();
    stars->_conPoolNum = 5;
    stars->_icon = [](Object* parent) -> Object& { return Object::Create("Star", parent); };

    Object& canvasObject = Root("Canvas", true);
    canvasObject.AddComponent<engine::Canvas>();
    board = &Object::CreateUI("Squares", &canvasObject);
    map = &board->AddComponent<MapCtrl>();
    for (const LevelMessage::WordInfo& info : words)
      for (int i = 0; i < static_cast<int>(info.word.size()); ++i) {
        const auto at = MapCtrl::LetterCoordinate(info, i);
        if (!at) continue;
        const int row = static_cast<int>(at->x), column = static_cast<int>(at->y);
        const std::string name = MapCtrl::CellName(row, column);
        if (board->FindChild(name)) continue;
        Object& cell = app::BuildBoardCell(board);
        cell.SetName(name);
        map->letters.push_back({*at, cell});
        cell.rectTransform()->SetSizeDelta({kCellSize, kCellSize});
        cell.rectTransform()->SetAnchoredPosition({column * kCellPitch, -row * kCellPitch});
        cellColor = cell.GetComponent<engine::Image>()->color;
        cell.GetChild(MapCtrl::kLetterChild).GetComponent<engine::Text>()->text =
            std::string(1, info.word[static_cast<size_t>(i)]);
      }
    map->lampButton = Object::CreateUI("Lamp", &canvasObject).AddComponent<engine::Button>();
    map->hammerButton = Object::CreateUI("Hammer", &canvasObject).AddComponent<engine::Button>();

    drawLine = &Root("DrawLine").AddComponent<DrawLine>();
    drawLine->SetEnabled(false);  // its input loop is not under test; the strip writes its flag

    Object& strip = Object::CreateUI("ShowWord", &canvasObject);
    strip.rectTransform()->SetAnchoredPosition({0, -900});
    strip.AddComponent<engine::Image>().SetEnabled(false);
    strip.AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    showWord = &strip.AddComponent<ShowWord>();
    showWord->textBox = app::BuildTextBox;
    showWord->squares = *board;
    showWord->drawLine = *drawLine;

    Root("SwipeGuide").AddComponent<SwipeGuide>();
  }
  Object& Journal(Object& object, const char* what) {
    auto& switched = object.AddComponent<Switched>();
    switched.timeline = &timeline;
    switched.what = what;
    return object;
  }

  void Frames(float seconds) {
    const int n = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < n; ++i) Frame();
  }
  // One frame, then what it did: sounds, haptics and every tile that left the strip for a cell.
  void Frame() {
    engine.Step(kDt);
    const auto& plays = audio.plays();
    for (; soundsSeen_ < plays.size(); ++soundsSeen_) timeline.Add(plays[soundsSeen_].clip);
    const auto vibrations = bridge.recorder().Calls("android.os.Vibrator", "vibrate");
    for (; vibrationsSeen_ < vibrations.size(); ++vibrationsSeen_)
      timeline.Add(HapticName(vibrations[vibrationsSeen_].args.at(0).AsLong()));
    WatchBars();
    WatchStars();
    for (Watched& w : watched_) {
      Object* tile = w.tile.Get();
      Object* parent = tile ? tile->parent() : nullptr;
      if (parent && parent != w.parent && parent->parent() == board)
        timeline.Add(w.name + " -> " + parent->name());
      w.parent = parent;
    }
  }
  // "bars out" when the side bars start to slide out of view (they slide in when the panel opens).
  void WatchBars() {
    Object* bar = ui && ui->playPanel ? ui->playPanel->FindChild("LeftPart") : nullptr;
    const float x = bar ? bar->rectTransform()->anchoredPosition().x : 0;
    const bool leaving = x < barX_;
    if (leaving && !barsLeaving_) timeline.Add("bars out");
    barsLeaving_ = leaving;
    barX_ = x;
  }
  // "star from <cell>" as each star of the flight shows, at the cell it starts from.
  void WatchStars() {
    if (!stars) return;
    for (size_t i = 0; i < stars->_iconTransformList.size(); ++i) {
      Object* star = stars->_iconTransformList[i].Get();
      const bool shown = star && star->activeSelf();
      if (shown && !starsShown_[i]) timeline.Add("star from " + CellAt(star->transform().position()));
      starsShown_[i] = shown;
    }
  }
  std::string CellAt(const engine::Vector3& at) const {
    for (int i = 0; i < board->childCount(); ++i)
      if (glm::distance(board->GetChild(i).transform().position(), at) < 1e-3f) return board->GetChild(i).name();
    return "nowhere";
  }
  // The strip's tiles from now on, named "C0", "A1", ... by letter and place.
  void WatchTiles() {
    Object& strip = showWord->gameObject();
    for (int i = 0; i < strip.childCount(); ++i) {
      Object& tile = strip.GetChild(i);
      watched_.push_back({tile, &strip, Letter(tile) + std::to_string(i)});
    }
  }
  // The release of a board word, as the word check hands it over.
  void Release(const std::string& word) {
    for (LevelMessage::WordInfo& info : level->wordInfos)
      if (info.word == word) {
        info.isShowed = true;
        break;
      }
    showWord->MatchWords(word);
  }
  // A swipe that spells `word` letter by letter and lets go.
  void Spell(const std::string& word) {
    for (size_t i = 1; i <= word.size(); ++i) showWord->ShowWords(word.substr(0, i));
  }
  void Find(const std::string& word) {
    Spell(word);
    Release(word);
  }

  size_t HapticCount() const {
    return static_cast<size_t>(std::count_if(timeline.events.begin(), timeline.events.end(),
                                             [](const Event& e) { return e.what.starts_with("haptic"); }));
  }
  // A vibration by its length: 20 ms is a Selection or a LightImpact (they feel the same).
  static std::string HapticName(long long milliseconds) {
    return "haptic " + std::to_string(milliseconds) + " ms";
  }
  static std::string Letter(const Object& tile) {
    auto* box = tile.GetComponent<TextBox>();
    return box && box->_textMeshProUGUI ? box->_textMeshProUGUI->text : "?";
  }
  Object& Cell(const std::string& name) { return *board->FindChild(name); }
  // The letters moved into a cell (its children after the template's three).
  Strings Landed(const std::string& name) {
    Strings out;
    Object& cell = Cell(name);
    for (int i = 3; i < cell.childCount(); ++i) out.push_back(Letter(cell.GetChild(i)));
    return out;
  }
  // The lesson's hand hidden so far, by its log lines.
  int HandsHidden() const {
    const auto lines = log.Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("HideHand") != l.npos; }));
  }
  int StripTiles() const { return showWord->gameObject().childCount(); }
  float StripX() const { return showWord->rectTransform()->anchoredPosition().x; }

  static void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
    // Stops this helper before the loop if the numbers differ, since the loop reads both lists by
    // one index.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      // An event may be up to three frames late but not early; the small allowance covers float
      // rounding only.
      EXPECT_GE(actual[i], expected[i] - 1e-4f) << "entry " << i;
      EXPECT_LE(actual[i], expected[i] + kSlack) << "entry " << i;
    }
  }

  bool savedDevelopment_;
  engine::Engine engine;
  engine::NullAudioBackend& audio = engine::AudioSystem::UseNullBackend();
  platform::java::Bridge bridge{platform::java::Recording::On};  // the vibrations
  engine::LogCapture log;
  Timeline timeline;
  PropListener props;

  LevelMessage* level = nullptr;
  ThemeMessage* theme = nullptr;
  UIManager* ui = nullptr;
  PerfectClearancePage* perfect = nullptr;
  StarIconMoveAnimation* stars = nullptr;
  Object* board = nullptr;
  engine::Color cellColor;  // the cell template's face
  MapCtrl* map = nullptr;
  DrawLine* drawLine = nullptr;
  ShowWord* showWord = nullptr;

 private:
  struct Watched {
    Ref<Object> tile;
    // Only compared, never followed, so it does no harm if that parent has since been destroyed.
    Object* parent;
    std::string name;
  };
  std::vector<Watched> watched_;
  std::vector<Ref<Object>> roots_;
  size_t soundsSeen_ = 0;
  size_t vibrationsSeen_ = 0;
  float barX_ = -PlayPanel::kOutX;
  bool barsLeaving_ = false;
  bool starsShown_[5] = {};
};

TEST_F(ShowWordTest, TheStripShowsOneClearTilePerLetterAndHidesWhenEmpty) {
  Build(kCrossing, 1);
  showWord->ShowWords("CA");
  showWord->ShowWords("CAT");
  ASSERT_EQ(StripTiles(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* box = showWord->gameObject().GetChild(i).GetComponent<TextBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_textMeshProUGUI->text, std::string(1, "CAT"[i]));
    EXPECT_EQ(box->_textMeshProUGUI02->text, box->_textMeshProUGUI->text);
    EXPECT_EQ(box->_backgroundImage->color, engine::Color::Clear());
    auto* canvas = box->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
  }
  EXPECT_TRUE(showWord->_image->enabled());
  EXPECT_EQ(showWord->_image->color, kTheme);
  EXPECT_EQ(showWord->_spellingWord, "CAT");
  EXPECT_EQ(HandsHidden(), 2);  // level 1: each letter shown hides the lesson's hand

  showWord->ShowWords("");
  EXPECT_EQ(StripTiles(), 0);
  EXPECT_FALSE(showWord->_image->enabled());
  EXPECT_EQ(HandsHidden(), 2);

  engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, 2);
  showWord->ShowWords("C");
  EXPECT_EQ(HandsHidden(), 2);
}

TEST_F(ShowWordTest, ARightWordFliesLetterByLetterIntoItsCells) {
  Build();
  Spell("CAT");
  WatchTiles();
  timeline.Start();
  Release("CAT");
  EXPECT_FALSE(drawLine->_canTouch);
  Frames(ShowWord::kPulseTime);
  const engine::Vector3 pulse = showWord->transform().localScale();
  EXPECT_NEAR(pulse.x, ShowWord::kPulseScale, 0.01f) << "the strip pulses";
  EXPECT_NEAR(pulse.y, ShowWord::kPulseScale, 0.01f);
  EXPECT_EQ(pulse.z, 0) << "the strip is flat";
  Frames(0.25f - ShowWord::kPulseTime);
  EXPECT_FALSE(drawLine->_canTouch) << "input stays off until the last letter leaves";
  EXPECT_NEAR(showWord->transform().localScale().x, 1, 1e-4f);
  Frames(1.0f);

  ExpectTimes(timeline.Times("C0 -> 00"), {0.2f});
  ExpectTimes(timeline.Times("A1 -> 01"), {0.25f});
  ExpectTimes(timeline.Times("T2 -> 02"), {0.3f});
  ExpectTimes(timeline.Times("sound 8"), {0});
  ExpectTimes(timeline.Times("sound 4"), {0.7f, 0.75f, 0.8f});
  ExpectTimes(timeline.Times("haptic 20 ms"), {0.7f, 0.75f, 0.8f});
  EXPECT_EQ(HapticCount(), 3u) << "the landings' alone";
  ExpectTimes(timeline.Times("PropSwitch(false)"), {0});
  ExpectTimes(timeline.Times("PropSwitch(true)"), {0.3f});
  // One star a letter from the last cell, the first once the last letter has landed.
  ExpectTimes(timeline.Times("star from 02"),
              {0.3f + StarIconMoveAnimation::kStartDelay, 0.3f + StarIconMoveAnimation::kStartDelay + StarIconMoveAnimation::kStarGap,
               0.3f + StarIconMoveAnimation::kStartDelay + 2 * StarIconMoveAnimation::kStarGap});
  EXPECT_TRUE(drawLine->_canTouch) << "a word is left to find";
  EXPECT_TRUE(timeline.Times("perfect page on").empty());
  EXPECT_EQ(showWord->collectedWords, Strings{"CAT"});

  // Each letter sits in its cell at the cell's size, drawn with the board again.
  EXPECT_EQ(StripTiles(), 0);
  for (const char* name : {"00", "01", "02"}) {
    SCOPED_TRACE(name);
    Object& cell = Cell(name);
    ASSERT_EQ(cell.childCount(), 4);
    Object& tile = cell.GetChild(3);
    EXPECT_NEAR(glm::distance(tile.transform().position(), cell.transform().position()), 0, 1e-3f);
    EXPECT_NEAR(tile.transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(tile.transform().localScale().y, 1.5f, 1e-4f);
    EXPECT_NEAR(cell.transform().localScale().x, 1, 1e-4f);
    auto* canvas = tile.GetComponent<engine::Canvas>();
    EXPECT_FALSE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 0);
    EXPECT_EQ(tile.GetComponent<TextBox>()->_backgroundImage->color, kTheme);
  }
  EXPECT_EQ(Landed("02"), Strings{"T"});
  EXPECT_NEAR(showWord->_image->color.a, 0, 1e-4f);
  EXPECT_TRUE(map->lampButton->interactable) << "TEA's E and A are still hidden";
}

TEST_F(ShowWordTest, TheLandingFlashesTheRingAndPlaysTheSparks) {
  Build();
  Find("CAT");
  // Taken while the tile is still in the strip; the pointer goes on naming it after it moves into
  // its cell.
  Object* tile = &showWord->gameObject().GetChild(0);
  auto* box = tile->GetComponent<TextBox>();
  // The first landing at 0.7 s, two frames for nested tweens, then half of the ring's 0.5 s. The
  // bounds below are wide, since only "under way" matters.
  Frames(0.7f + 2 * kDt + 0.25f);  // halfway through the first letter's ring
  EXPECT_GT(box->_rotundityImage->color.a, 0.05f);
  EXPECT_LT(box->_rotundityImage->color.a, 0.95f);
  const float ring = box->_rotundityImage->transform().localScale().x;
  EXPECT_GT(ring, 1.05f);
  EXPECT_LT(ring, 1.95f);
  EXPECT_TRUE(box->_particleSystem->isPlaying());
  // Past the ring's end: it has faded out but keeps its full scale of 2.
  Frames(0.4f);
  EXPECT_NEAR(box->_rotundityImage->color.a, 0, 1e-4f);
  EXPECT_NEAR(box->_rotundityImage->transform().localScale().x, 2, 1e-4f);
}

TEST_F(ShowWordTest, TheLastMissingWordPulsesTwoSecondsAfterTheLastButOne) {
  Build();
  // Started before Find, which spells and releases without a frame in between, so the times still
  // count from the release.
  timeline.Start();
  Find("CAT");
  Frames(2.1f);
  // TEA's cells, one after another; "02" already holds CAT's T.
  EXPECT_EQ(Cell("02").GetChild(0).GetComponent<engine::Image>()->color, kTheme);
  // Its pulse began at 2.0 s and is 0.1 s old, while "00", not a cell of the missing word, stands
  // still.
  EXPECT_GT(Cell("02").transform().localScale().x, 1.2f);
  EXPECT_NEAR(Cell("00").transform().localScale().x, 1, 1e-4f);
  Frames(0.5f);
  // CAT's three landings, then one sound for each of TEA's cells, 0.05 s apart from 2.0 s.
  ExpectTimes(timeline.Times("sound 4"), {0.7f, 0.75f, 0.8f, 2.0f, 2.05f, 2.1f});
  for (const char* name : {"02", "12", "22"})
    EXPECT_NEAR(Cell(name).transform().localScale().x, 1, 1e-4f) << name;

  // With every word found by then, the reminder does nothing.
  Build();
  timeline.Start();
  Find("CAT");
  Frames(1.0f);
  // At 1 s, a second before the reminder is due, which must then find nothing missing.
  Find("TEA");
  Frames(2.0f);
  EXPECT_EQ(timeline.Times("sound 4").size(), 6u) << "the landings alone";
}

TEST_F(ShowWordTest, ARepeatedWordShakesItsCellsAndTheStrip) {
  Build();
  Find("CAT");
  Frames(1.2f);
  timeline.events.clear();
  Spell("CAT");
  timeline.Start();
  Release("CAT");
  Frames(0.15f);
  EXPECT_EQ(Cell("00").GetComponent<engine::Image>()->color, engine::Color::White());
  Frames(0.45f);

  EXPECT_EQ(timeline.Order({"sound 2", "sound 6"}), (Strings{"sound 2", "sound 6"}));
  ExpectTimes(timeline.Times("sound 2"), {0});
  ExpectTimes(timeline.Times("sound 6"), {0});
  // Two vibration points, once per letter of the word.
  ExpectTimes(timeline.Times("haptic 20 ms"), {0.2f, 0.2f, 0.2f, 0.4f, 0.4f, 0.4f});
  EXPECT_EQ(HapticCount(), 6u);
  EXPECT_TRUE(timeline.Times("sound 8").empty());
  for (const char* name : {"00", "01", "02"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Near(Cell(name).GetComponent<engine::Image>()->color, kTheme));
    EXPECT_EQ(Landed(name).size(), 1u);
  }
  EXPECT_FLOAT_EQ(Cell("01").rectTransform()->anchoredPosition().x, kCellPitch);
  EXPECT_EQ(Cell("12").GetComponent<engine::Image>()->color, cellColor) << "TEA's own cells stay";
  EXPECT_EQ(StripTiles(), 0);
  EXPECT_FALSE(showWord->_perfectClearance) << "a repeat is a failed try";
  EXPECT_EQ(showWord->_consecutiveCorrectSpellingsCount, 0);
  EXPECT_EQ(showWord->collectedWords, Strings{"CAT"});
}

TEST_F(ShowWordTest, ASecondRepeatDuringTheFirstShakesAroundTheRestPositions) {
  // These moments fall on the way out to the first swing, near the rest position, and on the way
  // back from the second swing. A shake that took the place it found for the rest position would
  // swing too far or end off it.
  for (float second : {0.03f, 0.1f, 0.27f}) {
    SCOPED_TRACE(second);
    Build();
    Find("CAT");
    Frames(1.2f);
    std::vector<float> rest;
    for (const char* name : {"00", "01", "02"})
      rest.push_back(Cell(name).rectTransform()->anchoredPosition().x);
    Spell("CAT");
    Release("CAT");
    Frames(second);
    float furthest = 0;
    Spell("CAT");
    Release("CAT");
    // 120 frames are 0.6 s, longer than the 0.4 s shake.
    for (int i = 0; i < 120; ++i) {
      Frame();
      furthest = std::max(furthest, std::abs(Cell("01").rectTransform()->anchoredPosition().x - rest[1]));
    }
    EXPECT_LE(furthest, ShowWord::kShakeOffset + 1e-3f);
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(Cell(std::string("0") + char('0' + i)).rectTransform()->anchoredPosition().x, rest[i]);
  }
}

TEST_F(ShowWordTest, AWrongWordShakesTheStripAndCountsAFailedTryOnlyWithLetters) {
  struct Case {
    const char* name;
    std::string word;
    bool counted;
  };
  const Case cases[] = {{"letters", "TAC", true}, {"empty swipe", "", false}};
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one scene, so the switch off and on is what resets the clearance and the
    // streak between them.
    showWord->gameObject().SetActive(false);
    showWord->gameObject().SetActive(true);  // a fresh level: perfect, streak 0
    timeline.events.clear();
    Spell(c.word);
    // Read after the spelling, so the difference below is the failed try's alone.
    const int tips = showWord->tipCountNow;
    timeline.Start();
    showWord->HideWords();
    EXPECT_EQ(StripTiles(), static_cast<int>(c.word.size())) << "the letters stay while the strip shakes";
    std::vector<float> xs;
    for (int i = 0; i < 90; ++i) {
      Frame();
      if (xs.empty() || xs.back() != StripX()) xs.push_back(StripX());
    }
    // Asked of the empty swipe too: the strip shakes without letters, but with no sound and no
    // failed try.
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), ShowWord::kShakeOffset, 1e-3f);
    EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), -ShowWord::kShakeOffset, 1e-3f);
    EXPECT_EQ(StripX(), 0);
    EXPECT_EQ(StripTiles(), 0);
    EXPECT_EQ(showWord->_spellingWord, "");
    EXPECT_EQ(timeline.Times("sound 6").size(), c.counted ? 1u : 0u);
    EXPECT_EQ(showWord->_perfectClearance, !c.counted);
    EXPECT_EQ(showWord->tipCountNow, tips + (c.counted ? 1 : 0));
  }
}

TEST_F(ShowWordTest, APanelOpeningOverLettersShakesThemAwayAndDropsTheirOwnOrder) {
  Build();
  Spell("CA");
  // The tiles give up their own sorting at once, so they no longer draw over the panel, and then
  // leave with the usual wrong-word shake.
  MyEventCenter::Broadcast(MyEventType::CloseCanvasOverLayer);
  for (int i = 0; i < StripTiles(); ++i)
    EXPECT_FALSE(showWord->gameObject().GetChild(i).GetComponent<engine::Canvas>()->overrideSorting);
  EXPECT_FALSE(showWord->_isShowComboOnTop);
  timeline.Start();
  Frames(0.5f);
  ExpectTimes(timeline.Times("sound 6"), {0});
  EXPECT_EQ(StripTiles(), 0);
  // Letters taken away by a panel count as a failed try.
  EXPECT_FALSE(showWord->_perfectClearance);
}

// Both ends of a level, from the release of its last word, up to the page calls.
TEST_F(ShowWordTest, TheLastWordEndsTheLevelByThePlainOrThePerfectPath) {
  struct Case {
    const char* name;
    int level;
    bool failedTry;
    bool perfect;
  };
  const Case cases[] = {
      {"level 1 without a failed try", 1, false, false},
      {"level 2 after a failed try", 2, true, false},
      {"level 2 without a failed try", 2, false, true},
  };
  const Strings pageCalls = {"perfect page on", "bars out", "play off", "end page on", "sound 10"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(kCrossing, c.level);
    Find("CAT");
    Frames(1.0f);
    if (c.failedTry) {
      Spell("ACT");
      showWord->HideWords();
      Frames(0.5f);
    }
    timeline.events.clear();
    log.Clear();
    Spell("TEA");
    timeline.Start();
    Release("TEA");
    EXPECT_FALSE(drawLine->_canTouch);
    Frames(4.0f);
    EXPECT_FALSE(drawLine->_canTouch) << "input stays off after the last word";
    ExpectTimes(timeline.Times("PropSwitch(true)"), {0.3f});
    EXPECT_FALSE(map->lampButton->interactable) << "nothing is hidden once the last letter left";
    EXPECT_FALSE(map->hammerButton->interactable);
    if (!c.perfect) {
      EXPECT_EQ(timeline.Order(pageCalls),
                (Strings{"bars out", "play off", "end page on", "sound 10"}));
      ExpectTimes(timeline.Times("bars out"), {1});
      ExpectTimes(timeline.Times("end page on"), {3});
      ExpectTimes(timeline.Times("sound 10"), {3});
      EXPECT_TRUE(log.Contains("关卡完成！弹出结束界面"));
    } else {
      EXPECT_EQ(timeline.Order(pageCalls), Strings{"perfect page on"});
      ExpectTimes(timeline.Times("perfect page on"), {0});
      ASSERT_TRUE(perfect->closePerfectPanel);
      timeline.events.clear();
      timeline.Start();
      perfect->closePerfectPanel();  // the player closes the page
      EXPECT_FALSE(drawLine->_canTouch);
      Frames(1.0f);
      EXPECT_EQ(timeline.Order(pageCalls),
                (Strings{"bars out", "play off", "end page on", "sound 10"}));
      ExpectTimes(timeline.Times("bars out"), {0});
      ExpectTimes(timeline.Times("end page on"), {0.7f});
      ExpectTimes(timeline.Times("sound 10"), {0.7f});
    }
    EXPECT_TRUE(log.Contains("关卡完成！"));
  }
}

TEST_F(ShowWordTest, ClosingTheStripEmptiesItAndDropsThePendingEnd) {
  Build(kCrossing, 1);
  Find("CAT");
  Frames(1.0f);
  Find("TEA");
  Frames(2.0f);
  timeline.events.clear();
  Spell("CA");
  showWord->gameObject().SetActive(false);  // the play screen closes before the level-end page
  EXPECT_EQ(StripTiles(), 0);
  EXPECT_TRUE(showWord->collectedWords.empty());
  Frames(2.0f);
  EXPECT_TRUE(timeline.Times("end page on").empty());
  showWord->gameObject().SetActive(true);
  EXPECT_TRUE(showWord->_perfectClearance);
  EXPECT_EQ(showWord->_consecutiveCorrectSpellingsCount, 0);
}

// A right word released within 0.4 s of a wrong one: the wrong word's shake must not empty the new
// letters before they leave.
TEST_F(ShowWordTest, ARightWordSoonAfterAWrongOneStillFlies) {
  Build();
  Spell("TAC");
  showWord->HideWords();
  // The wrong word's shake has 0.3 s left when the new letters come.
  Frames(0.1f);
  Spell("CAT");
  EXPECT_EQ(StripX(), 0) << "the new word stands still";
  WatchTiles();
  Frames(0.1f);
  // Released 0.2 s after the wrong word. The old shake would have emptied the strip at 0.4 s, just
  // as the first new letter is due to leave.
  timeline.Start();
  Release("CAT");
  Frames(1.0f);
  for (const char* name : {"00", "01", "02"}) EXPECT_EQ(Landed(name).size(), 1u) << name;
  ExpectTimes(timeline.Times("PropSwitch(true)"), {0.3f});
  EXPECT_TRUE(drawLine->_canTouch);
  EXPECT_EQ(StripX(), 0);
}

// A swipe held while a page opens: the page empties the strip; the release after it closes must
// still fly the word and give input and the boosters back.
TEST_F(ShowWordTest, ARightWordAfterAPageEmptiedTheStripStillFlies) {
  Build();
  Spell("CAT");
  // Stands for a page opening: after the shake no tile is left, though the finger has not let go.
  MyEventCenter::Broadcast(MyEventType::CloseCanvasOverLayer);
  Frames(1.0f);
  ASSERT_EQ(StripTiles(), 0);
  timeline.Start();
  Release("CAT");
  // The release has to make the tiles again from the word itself, since the strip no longer holds
  // any.
  EXPECT_EQ(StripTiles(), 3);
  Frames(1.0f);
  EXPECT_EQ(Landed("00"), Strings{"C"});
  EXPECT_EQ(Landed("01"), Strings{"A"});
  EXPECT_EQ(Landed("02"), Strings{"T"});
  ExpectTimes(timeline.Times("PropSwitch(true)"), {0.3f});
  EXPECT_TRUE(drawLine->_canTouch);
}

TEST_F(ShowWordTest, AMissingTileIsSkippedButTheLastLetterStepsRun) {
  struct Case {
    const char* name;
    int missing;
  };
  for (const Case& c : {Case{"first", 0}, Case{"last", 2}}) {
    SCOPED_TRACE(c.name);
    Build();
    Spell("CAT");
    timeline.events.clear();
    timeline.Start();
    Release("CAT");
    Frames(0.1f);
    Object::DestroyImmediate(&showWord->gameObject().GetChild(c.missing));
    Frames(1.0f);
    int landed = 0;
    for (const char* name : {"00", "01", "02"}) landed += static_cast<int>(Landed(name).size());
    EXPECT_EQ(landed, 2);
    ExpectTimes(timeline.Times("PropSwitch(true)"), {0.3f});
    EXPECT_EQ(timeline.Times("star from 02").size(), 3u);
    EXPECT_TRUE(drawLine->_canTouch);
  }
}

// A word held by two records (CAT along row 0 and down column 0): found once, it fills both and
// the level can end.
TEST_F(ShowWordTest, AWordInTwoRecordsIsFoundOnceAndTheLevelEnds) {
  Build({Word(0, 0, "CAT", "H"), Word(0, 2, "TEA", "V"), Word(0, 0, "CAT", "V")}, 1);
  EXPECT_EQ(showWord->DistinctWordCount(), 2);
  Find("CAT");
  Frames(1.0f);
  EXPECT_EQ(Landed("00"), (Strings{"C", "C"}));
  EXPECT_EQ(Landed("10"), Strings{"A"});
  EXPECT_EQ(Landed("20"), Strings{"T"});
  EXPECT_EQ(Landed("02"), Strings{"T"});
  EXPECT_TRUE(drawLine->_canTouch);
  timeline.Start();
  Find("TEA");
  Frames(3.5f);
  ExpectTimes(timeline.Times("end page on"), {3});
}

// A record whose direction is neither "H" nor "V" has no cells, on the board as in the strip: its
// word flies nowhere (no letter of it lands in a cell along the row), the strip empties, input
// comes back.
TEST_F(ShowWordTest, AWordWithAnUnknownDirectionFliesNowhere) {
  Build({Word(0, 0, "CAT", "H"), Word(0, 2, "TEA", "X")});
  // Neither wait nor check is special here: the release must finish even though no letter has a
  // cell to fly to.
  Find("TEA");
  Frames(1.0f);
  // "02" exists through CAT and is the record's start, so a T sent along by mistake would land
  // here.
  EXPECT_TRUE(Landed("02").empty());
  EXPECT_EQ(StripTiles(), 0);
  EXPECT_TRUE(drawLine->_canTouch);
  EXPECT_TRUE(log.Contains("\"TEA\" at row 0, column 2 has the direction \"X\""));
}

// The repeat outcome over time on the cells of a found word: each cell steps to X + 20, X, X - 20,
// X twice over, 0.05 s a step; its face and the letter that landed on it are white at 0.1 s and the
// theme colour again at 0.5 s; one LightImpact per cell at 0.2 s and at 0.4 s.
TEST_F(ShowWordTest, ARepeatedWordsCellsShakeAndFlashStepByStep) {
  Build();
  Find("CAT");
  Frames(1.2f);
  const Strings cells = {"00", "01", "02"};
  std::vector<float> rest;
  for (const std::string& name : cells) rest.push_back(Cell(name).rectTransform()->anchoredPosition().x);
  auto faces = [&](const std::string& name) {
    Object& cell = Cell(name);
    return std::vector<engine::Color>{cell.GetComponent<engine::Image>()->color,
                                      cell.GetChild(3).GetComponent<TextBox>()->_backgroundImage->color};
  };
  timeline.events.clear();
  Spell("CAT");
  timeline.Start();
  const float start = engine::Time::time();
  Release("CAT");

  struct Step {
    float t;
    float dx;     // off the rest X
    bool white;   // the faces are white
    int haptics;  // light vibrations so far
  };
  const Step steps[] = {
      {0.05f, 20, false, 0}, {0.10f, 0, true, 0},  {0.15f, -20, false, 0}, {0.20f, 0, false, 3},
      {0.25f, 20, false, 3}, {0.30f, 0, false, 3}, {0.35f, -20, false, 3}, {0.40f, 0, false, 6},
  };
  for (const Step& step : steps) {
    while (engine::Time::time() - start < step.t - 1e-4f) Frame();
    SCOPED_TRACE(step.t);
    for (size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(cells[i]);
      EXPECT_NEAR(Cell(cells[i]).rectTransform()->anchoredPosition().x, rest[i] + step.dx, 1.0f);
      if (step.white) {
        for (const engine::Color& face : faces(cells[i]))
          EXPECT_TRUE(Near(face, engine::Color::White(), 0.02f));
      }
    }
    EXPECT_EQ(timeline.Times("haptic 20 ms").size(), static_cast<size_t>(step.haptics));
  }
  Frames(0.15f);
  for (const std::string& name : cells) {
    for (const engine::Color& face : faces(name)) EXPECT_TRUE(Near(face, kTheme)) << name;
  }
  EXPECT_EQ(HapticCount(), 6u) << "light ones alone";
}

// The reminder pulses the first unfound record: TEA down column 2, not TEA along row 2, though both
// are unfound (they share cell "22").
TEST_F(ShowWordTest, TheReminderPulsesTheFirstUnfoundRecord) {
  // TEA has two records, yet after CAT it is the only word missing, so the reminder is due.
  Build({Word(0, 0, "CAT", "H"), Word(0, 2, "TEA", "V"), Word(2, 0, "TEA", "H")});
  Find("CAT");
  // "12" is the second cell of its word and starts one step after "02", so this moment is 0.1 s
  // into its pulse.
  Frames(ShowWord::kLastWordDelay + 0.1f + ShowWord::kReminderStep);
  EXPECT_GT(Cell("12").transform().localScale().x, 1.2f) << "TEA down column 2";
  // "22" is left out because both records use it, so its pulse would not tell them apart.
  for (const char* name : {"20", "21"}) EXPECT_NEAR(Cell(name).transform().localScale().x, 1, 1e-4f) << name;
}

}  // namespace
}  // namespace game
