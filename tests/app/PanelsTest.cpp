// The home screen, the play panel and the pages on the real game scene: the back key, the buttons
// a player presses, the switches and what they store, leaving a level through the pause page, and
// the panel switcher's own orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/game/SwipeHelper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHold.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibratorManager.h"
#include "game/economy/GemManager.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/CustomTweenAnimation.h"
#include "game/ui/InGameSettingPanel.h"
#include "game/ui/PerfectClearancePage.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UIManager.h"
#include "game/wheel/RandomCircleWord.h"
#include "services/ads/BaseAdsManager.h"
#include "services/startup/PrivacyPolicy.h"
#include "tests/app/GameSceneSupport.h"
#include "tests/app/RecordingAds.h"

namespace apptest {
namespace {

using Strings = std::vector<std::string>;

// These paths are resolved from the scene by name at each use, and At throws when one finds
// nothing, so a renamed or moved object fails the test instead of reading as a page that is off.
constexpr const char* kHome = "Canvas/StartPanel";
constexpr const char* kPlayButton = "Canvas/StartPanel/PlayButton";
constexpr const char* kSettingsButton = "Canvas/StartPanel/TopBar/SettingsButton";
constexpr const char* kPlayBars = "Canvas/PlayPanel";
constexpr const char* kPauseButton = "Canvas/PlayPanel/RightPart/PauseButton";
constexpr const char* kPause = "Canvas/InGameSettingPanel";
constexpr const char* kSettings = "Canvas/SettingPanel";
constexpr const char* kExit = "Canvas/ExitGamePanel";

// Counts the tutorial requests the play panel broadcasts.
class GuideProbe : public engine::Component {
 public:
  int opened = 0;
  void OnOpenGuide() { ++opened; }

 protected:
  // The listener is bound to this probe, so OnDestroy removes it with the same method and the same
  // object. Create the probe before the panel opens, since a broadcast sent earlier is not
  // counted.
  void Awake() override {
    game::MyEventCenter::AddListener(game::MyEventType::OpenGuide,
                                     game::CallBack<>::From<&GuideProbe::OnOpenGuide>(this));
  }
  void OnDestroy() override {
    game::MyEventCenter::RemoveListener(game::MyEventType::OpenGuide,
                                        game::CallBack<>::From<&GuideProbe::OnOpenGuide>(this));
  }
};

class Panels : public GameSceneTest {
 protected:
  Panels() { UseNullRenderer(); }

  // Returns a reference, so callers need no null check. Pages that are switched off must be found
  // too: On looks them up here first and then reads activeInHierarchy, which is how a closed page
  // gives false.
  static engine::Object& At(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  static bool On(const std::string& path) { return At(path).activeInHierarchy(); }
  static game::UIManager& Ui() { return *game::UIManager::Instance; }
  // The press and the release each get a frame of their own, so the game sees the key go down
  // before it comes up. A call therefore moves the game on by two frames, which adds to the waits
  // in the timed tests.
  void Back() {
    engine::Input::InjectKeyDown(engine::KeyCode::Back);
    Frames(1);
    engine::Input::InjectKeyUp(engine::KeyCode::Back);
    Frames(1);
  }
  // The main sound table's clips played since the last call ("sfx_00" ...), with their volume.
  Strings Sounds() {
    // seen_ is a cursor into the backend's growing list of plays. A bare call moves it to the end
    // and drops the result, which is how the tests discard the clicks of their set-up before they
    // compare what follows.
    Strings out;
    const auto& plays = audio.plays();
    for (; seen_ < plays.size(); ++seen_)
      if (plays[seen_].clip.find("sfx_") != std::string::npos) out.push_back(plays[seen_].clip);
    return out;
  }
  // Searches the whole record from the newest play back, whatever Sounds has already consumed. The
  // result is -1 for a clip that was not played, so a test for more than 0 fails both for a
  // missing play and for a silent one.
  float LastVolume(const std::string& clip) const {
    for (auto it = audio.plays().rbegin(); it != audio.plays().rend(); ++it)
      if (it->clip == clip) return it->volume;
    return -1;
  }
  // Whether analytics.jsonl holds a progression line of the level with that status.
  static bool Reported(int level, const std::string& status) {
    std::ifstream in(engine::Paths::persistentDataPath() + "/analytics.jsonl");
    // The closing quote belongs to the search text: without it, level 1 would also match the line
    // of "Level10". Both texts must stand on the same line, and a file that cannot be opened gives
    // false.
    const std::string name = "\"progression01\":\"Level" + std::to_string(level) + "\"";
    for (std::string line; std::getline(in, line);)
      if (line.find(name) != std::string::npos &&
          line.find("\"status\":\"" + status + "\"") != std::string::npos)
        return true;
    return false;
  }
  // Sets the flags directly, with no swipe and no animation, and leaves it to the running game to
  // notice them in later frames. The loop variable is a reference because a copy would leave the
  // level unchanged.
  void FindEveryWord() {
    for (game::LevelMessage::WordInfo& info : game::LevelMessage::Instance->wordInfos) info.isShowed = true;
  }

  // Member initialisers run before the constructor body and before a test body, so the null
  // backend is in place before a test loads a scene. GoogleTest builds a new fixture for each
  // test, so seen_ starts at 0 each time.
  engine::NullAudioBackend& audio = engine::AudioSystem::UseNullBackend();

 private:
  size_t seen_ = 0;
};

TEST_F(Panels, TheGameOpensOnTheHomeScreenAndItsPlayButtonOpensThePlayScreen) {
  // The circle counts finished levels, one less than the level on the button: a stored 9 shows
  // "LEVEL 9" and "8" done, and a first start shows "LEVEL 1" and "0".
  struct Case {
    int level;
    const char* button;
    const char* done;
  } cases[] = {{1, "LEVEL 1", "0"}, {9, "LEVEL 9", "8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Stored before the scene loads, because the home screen's texts are checked one frame after
    // loading.
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, c.level);
    LoadGameScene();
    Frames(1);
    EXPECT_TRUE(On(kHome));
    EXPECT_FALSE(On("Play"));
    EXPECT_FALSE(On(kPlayBars));
    EXPECT_EQ(At("Canvas/StartPanel/PlayButton/Face/Caption").GetComponent<engine::Text>()->text, c.button);
    EXPECT_EQ(At("Canvas/StartPanel/LevelCircle/Done").GetComponent<engine::Text>()->text, c.done);
    Tap(kPlayButton);
    Seconds(0.5f);
    EXPECT_FALSE(On(kHome));
    EXPECT_TRUE(On("Play"));
    EXPECT_TRUE(On(kPlayBars));
  }
  EXPECT_TRUE(Reported(9, "Start"));
}

TEST_F(Panels, TheBackKeyTogglesTheExitPageAtHomeAndThePausePageInPlay) {
  // The flags exit and pause say which page the first press should open. With both false the press
  // must do nothing, as under an advertisement, on the level-end page, or once each word is found
  // and the level end is due.
  struct Case {
    const char* name;
    bool inPlay;
    std::function<void()> arrange;
    bool exit, pause;
    bool underAd = false;  // a full-screen advertisement holds the pointer over the game
  } cases[] = {
      {"home", false, [] {}, true, false},
      {"home under an advertisement", false, [] {}, false, false, true},
      {"play under an advertisement", true, [] {}, false, false, true},
      {"home with the shop open", false, [] { Ui().OpenShopPanel(); }, true, false},
      {"play", true, [] {}, false, true},
      {"play with the shop open", true, [] { Ui().OpenShopPanel(); }, false, true},
      {"the level-end page", true, [] { Ui().ClosePlayPanel(), Ui().OpenEndPanel(); }, false, false},
      {"play while the level end waits", true, [this] { FindEveryWord(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.inPlay ? LoadGameSceneInPlay() : LoadGameScene();
    Frames(1);
    c.arrange();
    if (c.underAd) engine::PointerHold::Acquire();
    Back();
    Seconds(0.5f);
    // The hold is static state and outlives the scene, so it is given back before the next case
    // loads; otherwise that case would run with the pointer still held.
    if (c.underAd) engine::PointerHold::Release();
    EXPECT_EQ(On(kExit), c.exit);
    EXPECT_EQ(On(kPause), c.pause);
    // Cases in which no page opened have nothing to close and end here. For the others, Sounds()
    // then discards the opening clips, so the final comparison sees the two clips of the close
    // alone.
    if (!c.exit && !c.pause) continue;
    Sounds();
    Back();  // a second press closes the page with its pop-out
    Seconds(0.1f);
    EXPECT_TRUE(On(c.exit ? kExit : kPause)) << "still popping out";
    Seconds(0.4f);
    EXPECT_FALSE(On(kExit));
    EXPECT_FALSE(On(kPause));
    EXPECT_EQ(Sounds(), (Strings{"sfx_00", "sfx_01"}));
  }
}

// Counted from the first closing press, the page must still be on after about 0.15 s and off after
// about 0.35 s, although the press in between started a second pop-out. The page is then reopened
// while that second fade would still be running, and the check half a second later shows that the
// fade did not reach it.
TEST_F(Panels, ABackPressDuringThePopOutStartsItAgainAndThePageStillEndsOff) {
  LoadGameSceneInPlay();
  Back();
  Seconds(0.5f);
  Back();
  Seconds(0.15f);
  Back();  // the page is still on: its pop-out starts again
  EXPECT_TRUE(On(kPause));
  Seconds(0.2f);
  EXPECT_FALSE(On(kPause)) << "off when the first fade ends";
  Back();  // reopened before the second pop-out's fade would have ended
  Seconds(0.5f);
  EXPECT_TRUE(On(kPause)) << "no earlier fade switches the reopened page off";
}

// The back key while the home screen leaves for play (from the play button's release to the play
// screen) opens no exit page, which would stay over play; in play it works as ever.
TEST_F(Panels, TheBackKeyDuringTheHomeScreensLeaveOpensNoExitPage) {
  // The delays sample the leave at its start, early on and late. The second Back, pressed a second
  // later in play, must open the pause page, which shows that the ignored press left the key
  // working.
  for (float after : {0.0f, 0.1f, 0.3f}) {
    SCOPED_TRACE(after);
    LoadGameScene();
    Frames(1);
    Tap(kPlayButton);
    Seconds(after);
    Back();
    Seconds(1);
    EXPECT_TRUE(On(kPlayBars));
    EXPECT_FALSE(On(kExit));
    Back();
    Seconds(0.5f);
    EXPECT_TRUE(On(kPause));
  }
}

// The home screen still takes taps 0.1 s into its leave, so two changes of screen overlap. The
// later tap must win: the pending play screen does not appear beside the settings, and closing
// them leads back home and not into play.
TEST_F(Panels, PlayThenSettingsWithinTheLeaveLeavesOneScreen) {
  LoadGameScene();
  Frames(1);
  Tap(kPlayButton);
  Seconds(0.1f);
  Tap(kSettingsButton);
  Seconds(1);
  EXPECT_TRUE(On(kSettings));
  EXPECT_FALSE(On("Play"));
  EXPECT_FALSE(On(kPlayBars));
  EXPECT_FALSE(On(kHome));
  Tap("Canvas/SettingPanel/Card/CloseButton");
  Seconds(1);
  EXPECT_FALSE(On(kSettings));
  EXPECT_TRUE(On(kHome));
  EXPECT_FALSE(On("Play"));
}

// Whether or not the build asked for consent at start, the home settings page opens the policy
// documents from its links.
TEST_F(Panels, TheHomeSettingsPageLinksOpenThePolicyDocuments) {
  services::PrivacyPolicy::CheckPolicyFile();  // what the start-up scene does
  std::vector<std::string> opened;
  // Records the targets in place of opening them, and returns true as an opener that succeeded.
  engine::Application::SetUrlOpener([&](const std::string& what) {
    opened.push_back(what);
    return true;
  });
  LoadGameScene();
  Frames(1);
  Tap(kSettingsButton);
  Seconds(1);
  engine::Object* policies = app::ScriptPlayer::FindByPath("Canvas/SettingPanel/Card/Policies");
  ASSERT_NE(policies, nullptr);
  auto* text = policies->GetComponent<engine::Text>();
  // The middle of each link as the player's finger finds it.
  auto linkAt = [&](int index) {
    for (const engine::TextSegment& piece : text->layout().segments)
      if (text->parsed().runs[piece.run].link == index) {
        const engine::Vector2 local = piece.rect.center();
        return engine::Canvas::Of(*policies)->WorldToScreenPoint(
            text->rectTransform()->TransformPoint({local.x, local.y, 0}));
      }
    ADD_FAILURE() << "no link " << index;
    return engine::Vector2{};
  };
  for (int link : {0, 1}) {
    const engine::Vector2 at = linkAt(link);
    engine::Input::InjectPointerDown(at);
    Frames(1);
    engine::Input::InjectPointerUp(at);
    Frames(1);
  }
  // The recording lambda refers to the local list, so it is taken out before the list goes out of
  // scope.
  engine::Application::SetUrlOpener(nullptr);
  const std::string data = engine::Paths::persistentDataPath();
  EXPECT_EQ(opened, (Strings{data + "/User Policy.html", data + "/Privacy Policy.html"}));
}

// Each switch on each settings page: what it shows, stores and acts on, and its click.
TEST_F(Panels, TheSwitchesStoreTheirStateActOnItAndClickOnlyWhenSoundIsOn) {
  // The function acting asks the managers themselves, so a switch that stored its key without
  // changing the game's behaviour would fail.
  struct Switch {
    const char* button;
    const char* key;
    std::function<bool()> acting;
  } switches[] = {
      {"SoundButton", "SoundEnable", [] { return game::AudioManager::SoundOn(); }},
      {"MusicButton", "MusicEnable", [] { return game::AudioManager::MusicOn(); }},
      {"VibratorButton", "VibratorEnable", [] { return game::VibratorManager::VibratorEnable(); }},
  };
  struct Page {
    const char* name;
    const char* card;
    bool inPlay;
    const char* opener;
  } pages[] = {{"home settings", "Canvas/SettingPanel/Card/", false, kSettingsButton},
               {"pause page", "Canvas/InGameSettingPanel/Bg/", true, kPauseButton}};
  for (const Page& page : pages)
    for (const Switch& s : switches) {
      SCOPED_TRACE(std::string(page.name) + " " + s.button);
      // Needed in each of the six runs: the run before ends with its key stored as 1, which would
      // hide a page that stores nothing on opening. The default of -1 in the check below tells an
      // absent key from a stored 0 or 1.
      engine::Prefs::DeleteAll();  // a first start: the switches are read as on
      page.inPlay ? LoadGameSceneInPlay() : LoadGameScene();
      Frames(1);
      Tap(page.opener);
      Seconds(0.5f);
      auto* sw =
          page.inPlay
              ? static_cast<game::SettingSwitches*>(At(kPause).GetComponent<game::InGameSettingPanel>())
              : At(kSettings).GetComponent<game::SettingPanel>();
      engine::Image* face =
          At(std::string(page.card) + s.button + "/Face/Icon").GetComponent<engine::Image>();
      for (const char* key : {"SoundEnable", "MusicEnable", "VibratorEnable"})
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), 1) << key << " stored on opening";
      const engine::SpritePtr onFace = face->sprite;
      EXPECT_TRUE(s.acting());

      Sounds();
      Tap(std::string(page.card) + s.button);
      EXPECT_EQ(engine::Prefs::GetInt(s.key, -1), 0);
      EXPECT_FALSE(s.acting());
      EXPECT_NE(face->sprite, onFace);
      // The click is played even when the tap has just turned sound off, but then at no volume.
      // For SoundButton the clip is listed and its volume is not above 0; for the music and
      // vibrator switches the same click stays audible.
      EXPECT_EQ(Sounds(), Strings{"sfx_00"});
      EXPECT_EQ(LastVolume("sfx_00") > 0, std::string(s.key) != "SoundEnable") << "silent once sound is off";

      Tap(std::string(page.card) + s.button);
      EXPECT_EQ(engine::Prefs::GetInt(s.key, -1), 1);
      EXPECT_TRUE(s.acting());
      EXPECT_EQ(face->sprite, onFace);
      EXPECT_GT(LastVolume("sfx_00"), 0) << "switching back on clicks";
      (void)sw;
    }
}

TEST_F(Panels, ThePausePageNamesTheLevelBeingPlayed) {
  // Stored values below 1 are shown as level 1, so -5 and 0 both read "LEVEL 1", while 4 is shown
  // as it is.
  const struct {
    int stored;
    const char* shown;
  } cases[] = {{-5, "LEVEL 1"}, {0, "LEVEL 1"}, {4, "LEVEL 4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, c.stored);
    LoadGameSceneInPlay();
    game::UIManager::Instance->OpenSettingPanel();
    Seconds(0.5f);
    EXPECT_EQ(At("Canvas/InGameSettingPanel/Bg/LevelNum").GetComponent<engine::Text>()->text, c.shown);
  }
}

// There are two separate holds: the swipe component is disabled, while the shuffle keeps a lock of
// its own. Closing the page has to undo both, or the player returns to a wheel that only half
// responds.
TEST_F(Panels, ThePausePageHoldsSwipeAndShuffleUntilItGoesOff) {
  engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 4);
  LoadGameSceneInPlay();
  auto* shuffle = engine::Object::FindObjectOfType<game::RandomCircleWord>();
  ASSERT_NE(shuffle, nullptr);
  Tap(kPauseButton);
  Seconds(0.5f);
  EXPECT_TRUE(On(kPause));
  EXPECT_EQ(At("Canvas/InGameSettingPanel/Bg/LevelNum").GetComponent<engine::Text>()->text, "LEVEL 4");
  EXPECT_FALSE(game::DrawLine::Instance->enabled());
  EXPECT_TRUE(shuffle->locked());
  EXPECT_TRUE(On("Canvas/InGameSettingPanel/Backdrop"));
  Tap("Canvas/InGameSettingPanel/Bg/CloseButton");
  Seconds(0.5f);
  EXPECT_FALSE(On(kPause));
  EXPECT_TRUE(game::DrawLine::Instance->enabled());
  EXPECT_FALSE(shuffle->locked());
}

TEST_F(Panels, ThePauseHomeButtonStopsOnlyThePlayScreensTweensAndLeavesNoBackdrop) {
  LoadGameSceneInPlay();
  // Both tweens last 5 s, far longer than the waits before the checks, so neither can have ended
  // by itself. An inactive inner tween therefore means that the home button stopped it, and the
  // outer one shows that the stop was limited to the play screen.
  engine::Object& elsewhere = engine::Object::Create("Elsewhere");
  engine::Tween outside = engine::Tweens::Scale(elsewhere.transform(), 2.0f, 5);
  engine::Tween inside = engine::Tweens::Scale(At("Play/Wheel").transform(), 2.0f, 5);
  Tap(kPauseButton);
  Seconds(0.5f);
  // The count-up is still running when the home button stops tweens. The label is compared with
  // the stored balance at the end, since a count cut off halfway would leave a number in between
  // on screen.
  game::GemManager::Instance->ChangeGemNum(15);  // the counter counts up
  Seconds(0.2f);
  Tap("Canvas/InGameSettingPanel/Bg/HomeButton");
  EXPECT_FALSE(inside.IsActive());
  EXPECT_TRUE(outside.IsActive()) << "the rest of the game goes on";
  Seconds(0.5f);
  EXPECT_TRUE(On(kHome));
  EXPECT_FALSE(On("Play"));
  EXPECT_FALSE(On(kPlayBars));
  EXPECT_FALSE(On(kPause));
  EXPECT_FALSE(On("Canvas/InGameSettingPanel/Backdrop"));
  EXPECT_NEAR(At(kHome).GetComponent<engine::CanvasGroup>()->alpha, 1, 1e-4)
      << "the home screen's entrance ran";
  EXPECT_EQ(game::LevelManager::Instance->FakeLevelNum(), 1) << "an unfinished level is not counted";
  Seconds(1);
  EXPECT_EQ(game::GemManager::Instance->gemNumText->text,
            std::to_string(game::GemManager::Instance->GemNum()))
      << "the count-up ends on the stored balance";
}

// The gem counter's "+" opens the shop and wobbles; the pause page's home button, which stops the
// running tweens, starts the wobble again through the switcher.
TEST_F(Panels, TheShopIconWobblesAndThePauseHomeButtonStartsItAgain) {
  LoadGameSceneInPlay();
  game::CustomTweenAnimation* icon = Ui().shopIcon.Get();
  ASSERT_NE(icon, nullptr) << "the switcher knows the shop icon";
  EXPECT_EQ(&icon->gameObject(), &At("Canvas/GemManager/Plus"));
  // The largest turn seen over one cycle of the wobble.
  const auto widest = [&] {
    float most = 0;
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      // Euler angles may come back as 0 to 360, so a small turn the other way reads as a large
      // one: 350 becomes -10 and counts as a turn of 10 degrees.
      float z = icon->transform().localEulerAngles().z;
      if (z > 180) z -= 360;
      most = std::max(most, std::abs(z));
    }
    return most;
  };
  EXPECT_GT(widest(), 3.0f) << "it wobbles";
  Tap(kPauseButton);
  Seconds(0.5f);
  icon->_loopingTween.Kill();  // as a stop of every tween would
  Tap("Canvas/InGameSettingPanel/Bg/HomeButton");
  EXPECT_GT(widest(), 3.0f) << "it wobbles again at home";
}

// The home button is pressed before the level end has run, yet the level must count: the stored
// number goes from 1 to 2 and its completion is reported. The 4 s wait gives a level-end page time
// to appear, so its absence at the end means something.
TEST_F(Panels, LeavingThroughHomeDuringTheLevelEndKeepsTheFinishedLevel) {
  LoadGameSceneInPlay();
  Tap(kPauseButton);  // open before the end, as when a booster finds the last word under the page
  Seconds(0.5f);
  FindEveryWord();
  Tap("Canvas/InGameSettingPanel/Bg/HomeButton");
  Seconds(4);
  EXPECT_EQ(engine::Prefs::GetInt(game::LevelManager::kFakeLevelNumKey, 1), 2);
  EXPECT_TRUE(Reported(1, "Complete"));
  EXPECT_TRUE(On(kHome));
  EXPECT_FALSE(On("Canvas/EndPanel")) << "the home screen, not the level end";
}

TEST_F(Panels, TheBackKeyWaitsOutTheLevelEndOfASwipedLevel) {
  LoadGameSceneInPlay();
  Swipe(app::SwipePath("DOG"));
  // Leaves time for the first word to finish before the second, which ends the level. The back key
  // and the pause button are then both tried half a second into the level end, and neither may
  // open the pause page or keep the end page from coming.
  Seconds(1.5f);
  Swipe(app::SwipePath("GOD"));
  Seconds(0.5f);
  Back();
  Tap(kPauseButton);  // still on screen while the bars slide out
  Seconds(0.5f);
  EXPECT_FALSE(On(kPause));
  Seconds(3);
  EXPECT_TRUE(On("Canvas/EndPanel"));
  EXPECT_FALSE(On("Play"));
}

// The comparison is strict: with a start level of 3, leaving level 3 asks for nothing and leaving
// level 4 asks once.
TEST_F(Panels, ThePauseHomeButtonAsksForAnInterstitialOnlyAboveTheStartLevel) {
  struct Case {
    int level;
    int asked;
  } cases[] = {{2, 0}, {3, 0}, {4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, c.level);
    LoadGameSceneInPlay();
    auto& ads = engine::Object::Create("Ads").AddComponent<RecordingAds>();
    // Checks that the recorder is the manager in use; otherwise a count of 0 would prove nothing.
    // It is destroyed at once at the end of the case, so that the next case can register a new
    // one.
    ASSERT_EQ(services::BaseAdsManager::INSTANCE.Get(), &ads);
    ads.startLevel = 3;
    Tap(kPauseButton);
    Seconds(0.5f);
    Tap("Canvas/InGameSettingPanel/Bg/HomeButton");
    EXPECT_EQ(ads.interstitials, c.asked);
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

// The panel closes at 0.4 s and the count is read at 0.9 s, past the moment when the request was
// due, so 0 means it was cancelled. After reopening, exactly 1 also rules out a late request from
// the first opening.
TEST_F(Panels, ThePlayPanelAsksForTheTutorialHalfASecondInUnlessItClosesFirst) {
  LoadGameScene();
  auto& probe = engine::Object::Create("Probe").AddComponent<GuideProbe>();
  Frames(1);
  Ui().OpenPlayPanel();
  Seconds(0.4f);
  Ui().ClosePlayPanel();
  Seconds(0.5f);
  EXPECT_EQ(probe.opened, 0);
  Ui().OpenPlayPanel();
  Seconds(0.6f);
  EXPECT_EQ(probe.opened, 1);
}

// The exit page is opened and cancelled at home, where a lock it left on the shuffle would go
// unnoticed. The test therefore goes on into play before it looks.
TEST_F(Panels, CancellingTheExitPageLeavesTheShuffleButtonUsable) {
  LoadGameScene();
  Frames(1);
  Back();
  Seconds(0.5f);
  auto* shuffle = engine::Object::FindObjectOfType<game::RandomCircleWord>();
  Tap("Canvas/ExitGamePanel/Bg/NoButton");
  Seconds(0.5f);
  EXPECT_FALSE(On(kExit));
  Tap(kPlayButton);
  Seconds(0.5f);
  shuffle = engine::Object::FindObjectOfType<game::RandomCircleWord>();
  ASSERT_NE(shuffle, nullptr);
  EXPECT_FALSE(shuffle->locked());
}

TEST_F(Panels, ALevelEndOverThePausePageOpensTheEndFirstThenPopsThePageOut) {
  LoadGameSceneInPlay();
  Tap(kPauseButton);
  Seconds(0.5f);
  Sounds();
  // No frame passes between these two calls and the checks after them, so the end page must be on,
  // and the pause page's closing clips played, within the calls themselves. Only the pop-out needs
  // the half second that follows.
  Ui().ClosePlayPanel();
  Ui().OpenEndPanel();
  EXPECT_TRUE(On("Canvas/EndPanel"));
  EXPECT_EQ(Sounds(), (Strings{"sfx_00", "sfx_01"})) << "the pause page's own close";
  Seconds(0.5f);
  EXPECT_FALSE(On(kPause));
}

TEST_F(Panels, ThePerfectClearancePageKeepsOnlyTheLastCloseAction) {
  LoadGameScene();
  Frames(1);
  int ran = 0;
  // With no page to show, the action must run inside the call itself, since no close button could
  // start it later and the level end would stop there.
  Ui().perfectPanel = nullptr;
  Ui().OpenPerfectClearancePage([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "no such page in the scene: the level goes on at once";

  auto& page = At("Canvas/PerfectPanel").AddComponent<game::PerfectClearancePage>();
  Ui().perfectPanel = page;
  Strings calls;
  Ui().OpenPerfectClearancePage([&] { calls.push_back("first"); });
  // The second opening replaces the stored action and does not add to it. Closing once therefore
  // runs "second" alone, and the level end does not continue twice.
  Ui().OpenPerfectClearancePage([&] { calls.push_back("second"); });
  EXPECT_TRUE(On("Canvas/PerfectPanel"));
  ASSERT_TRUE(page.closePerfectPanel);
  page.closePerfectPanel();
  EXPECT_EQ(calls, Strings{"second"});
  EXPECT_TRUE(Ui().LevelEndRunning()) << "the back key leaves the pause page closed meanwhile";
}

}  // namespace
}  // namespace apptest
