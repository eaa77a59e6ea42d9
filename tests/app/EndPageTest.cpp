// The level-end page on the real game scene: levels finished by swiping their words, the three
// buttons a player presses, what each pays and stores, the advertisements they ask for and the
// analytics they send, the staged entrance, and a finished level left through the pause page.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/game/SwipeHelper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/economy/TagIDs.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/theme/ThemeMessage.h"
#include "game/tools/StoredInt.h"
#include "game/ui/UIManager.h"
#include "platform/mediation/MediationSdk.h"
#include "services/ads/BaseAdsManager.h"
#include "tests/app/GameSceneSupport.h"
#include "tests/app/RecordingAds.h"

namespace apptest {
namespace {

constexpr const char* kPage = "Canvas/EndPanel/Page";
constexpr const char* kNext = "Canvas/EndPanel/Page/NextLevelButton";
constexpr const char* kDouble = "Canvas/EndPanel/Page/DoubleButton";
constexpr const char* kHome = "Canvas/EndPanel/Page/HomeButton";

class EndPage : public GameSceneTest {
 protected:
  EndPage() { UseNullRenderer(); }
  ~EndPage() override { engine::SystemInfo::SetDeviceModel("Desktop"); }

  static engine::Object& At(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  static bool On(const std::string& path) { return At(path).activeInHierarchy(); }
  static std::string TextOf(const std::string& path) { return At(path).GetComponent<engine::Text>()->text; }
  static int Level() { return engine::Prefs::GetInt(game::LevelManager::kFakeLevelNumKey, 1); }
  static int Gems() { return game::GemManager::Instance->GemNum(); }
  // The button sound's plays since the last call.
  int ClickSounds() {
    int n = 0;
    for (const auto& plays = audio.plays(); seenPlays_ < plays.size(); ++seenPlays_)
      if (plays[seenPlays_].clip.find("sfx_00") != std::string::npos) ++n;
    return n;
  }

  // From the home screen, the stored level played to its level-end page by swiping its words.
  // With a start level, a recording provider answers for the advertisements instead of the
  // scene's provider switch (which may have taken over already: its timing runs in real time).
  RecordingAds* PlayToTheLevelEnd(std::optional<int> adsStartLevel = std::nullopt) {
    LoadGameSceneInPlay();
    RecordingAds* ads = UseRecordingAds(adsStartLevel);
    std::set<std::string> words;
    for (const auto& info : game::LevelMessage::Instance->wordInfos) words.insert(info.word);
    for (const std::string& word : words) {
      const auto path = app::SwipePath(word);
      EXPECT_FALSE(path.empty()) << word;
      for (int i = 0; i < 600 && !app::WheelTakesInput(path); ++i) Frames(1);
      if (!path.empty()) Swipe(path);
      Seconds(1.2f);
    }
    Seconds(3.5f);
    // Played without a failed try: from level 2 on, through the perfect-clearance page.
    if (On("Canvas/PerfectPanel")) {
      Tap("Canvas/PerfectPanel/Page/CollectButton");
      Seconds(4.0f);
    }
    EXPECT_TRUE(On(kPage)) << "the level-end page opened";
    Seconds(3.5f);  // the theme progress has moved on and the buttons have grown in
    return ads;
  }
  // The stored level's page opened as its last word opens it, without playing the words: for
  // what the page's buttons do, not how the level gets there.
  RecordingAds* OpenTheLevelEnd(std::optional<int> adsStartLevel = std::nullopt) {
    LoadGameSceneInPlay();
    RecordingAds* ads = UseRecordingAds(adsStartLevel);
    game::UIManager::Instance->ClosePlayPanel();
    game::UIManager::Instance->OpenEndPanel();
    Seconds(3.5f);
    EXPECT_TRUE(On(kPage));
    return ads;
  }
  RecordingAds* UseRecordingAds(std::optional<int> startLevel) {
    if (!startLevel) return nullptr;
    if (engine::Object* switcher = app::ScriptPlayer::FindByPath("SDKSwitcher"))
      engine::Object::DestroyImmediate(switcher);
    auto* ads = &engine::Object::Create("Ads").AddComponent<RecordingAds>();
    EXPECT_EQ(services::BaseAdsManager::INSTANCE.Get(), ads);
    ads->startLevel = *startLevel;
    return ads;
  }

  static std::vector<std::string> Lines() {
    std::ifstream in(engine::Paths::persistentDataPath() + "/analytics.jsonl");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // The placements of the analytics advertisement events sent since the call with `from` lines.
  static std::vector<std::string> AdPlacements(size_t from) {
    std::vector<std::string> out;
    const std::vector<std::string> lines = Lines();
    for (size_t i = from; i < lines.size(); ++i)
      for (const char* placement : {"NextLevel", "GetDoubleGem"})
        if (lines[i].find("\"event\":\"ad\"") != std::string::npos &&
            lines[i].find(std::string("\"placement\":\"") + placement + "\"") != std::string::npos)
          out.push_back(placement);
    return out;
  }
  engine::NullAudioBackend& audio = engine::AudioSystem::UseNullBackend();
  size_t seenPlays_ = 0;

  static int Completions(int level) {
    int n = 0;
    const std::string name = "\"progression01\":\"Level" + std::to_string(level) + "\"";
    for (const std::string& line : Lines())
      if (line.find(name) != std::string::npos && line.find("\"status\":\"Complete\"") != std::string::npos)
        ++n;
    return n;
  }
};

TEST_F(EndPage, NextPaysFifteenClosesAtOnceAndOpensTheNextLevelHalfASecondLater) {
  struct Case {
    int level;
    const char* caption;
    const char* circle;
  } cases[] = {{1, "LEVEL 2", "1"}, {9, "LEVEL 10", "9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, c.level);
    PlayToTheLevelEnd();
    EXPECT_EQ(TextOf(std::string(kNext) + "/Face/Caption"), c.caption);
    EXPECT_EQ(TextOf(std::string(kPage) + "/LevelCircle/Number"), c.circle);
    EXPECT_EQ(Completions(c.level), 1);
    EXPECT_FALSE(On("Play"));
    const int gems = Gems();
    ClickSounds();
    Tap(kNext);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_FALSE(On("Canvas/EndPanel")) << "hidden at once";
    EXPECT_EQ(Level(), c.level + 1);
    EXPECT_EQ(Gems(), gems + 15);
    Seconds(0.4f);
    EXPECT_FALSE(On("Play"));
    Seconds(0.2f);
    EXPECT_TRUE(On("Play"));
    EXPECT_TRUE(On("Canvas/PlayPanel"));
    EXPECT_EQ(game::LevelManager::Instance->FakeLevelNum(), c.level + 1);
  }
}

// A damaged or edited file may hold any number: through a level played perfectly, its rewards and
// the next-level button, counts saturate and the numbers shown stay sane.
TEST_F(EndPage, StoredExtremesSaturateThroughALevelEnd) {
  constexpr int kMax = game::StoredInt::kMaxCount;
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
    int gems, level;
  } cases[] = {
      {"every count at the int limit",
       {{game::TagIDs::SavedGemNum, INT_MAX},
        {game::TagIDs::HintPropTimes, INT_MAX},
        {game::TagIDs::HammerPropTimes, INT_MAX},
        {game::TagIDs::RocketPropTimes, INT_MAX},
        {game::LevelManager::kFakeLevelNumKey, INT_MAX}},
       kMax, game::LevelManager::kMaxLevelNum},
      {"the theme's base at the lowest int", {{game::ThemeMessage::kThemeUnlockLevelKey, INT_MIN}}, -1, 3},
      {"the theme's base at the int limit", {{game::ThemeMessage::kThemeUnlockLevelKey, INT_MAX}}, -1, 3},
      {"a negative balance", {{game::TagIDs::SavedGemNum, -5}}, 35, 3},  // the perfect page pays 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::Close();
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 2);
    for (const auto& [key, value] : c.stored) engine::Prefs::SetInt(key, value);
    PlayToTheLevelEnd();
    Tap(kNext);
    Seconds(1.5f);
    if (c.gems >= 0) {
      EXPECT_EQ(Gems(), c.gems);
    }
    EXPECT_EQ(game::GemManager::Instance->gemNumText->text, std::to_string(Gems()));
    EXPECT_GE(Gems(), 0);
    EXPECT_LE(game::PropManager::Instance->HintNum(), kMax);
    EXPECT_EQ(game::LevelManager::Instance->FakeLevelNum(), c.level);
    EXPECT_EQ(TextOf(std::string(kNext) + "/Face/Caption").find('-'), std::string::npos);
  }
}

TEST_F(EndPage, TheButtonsAskForInterstitialsAndBannersByTheStartLevelAndTheDevice) {
  struct Case {
    const char* device;
    int level;  // finished
    const char* button;
    int startLevel;
    int interstitials;
    int banners;
    std::vector<std::string> events;
  } cases[] = {
      {"Desktop", 3, kNext, 3, 1, 0, {"NextLevel"}},  // 3 < 4
      {"Desktop", 3, kHome, 3, 0, 0, {}},             // 3 < 3 is false
      {"Desktop", 4, kHome, 3, 1, 0, {}},             // home sends no event
      {"Desktop", 2, kNext, 3, 0, 0, {"NextLevel"}},  // no interstitial, still "NextLevel"
      {"Zelvane Z5", 2, kNext, 3, 0, 1, {"NextLevel"}},  // the advanced level is the start level
      {"Zelvane Z5", 3, kHome, 3, 0, 1, {}},          // the unadvanced level is
      {"Zelvane Z5", 3, kNext, 3, 1, 0, {"NextLevel"}},
      {"zelvane z5", 2, kNext, 3, 0, 0, {"NextLevel"}},  // the name's case counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " level " + std::to_string(c.level) + " " + c.button);
    engine::SystemInfo::SetDeviceModel(c.device);
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, c.level);
    RecordingAds& ads = *OpenTheLevelEnd(c.startLevel);
    const size_t from = Lines().size();
    Tap(c.button);
    Seconds(0.6f);
    EXPECT_EQ(ads.interstitials, c.interstitials);
    EXPECT_EQ(ads.banners, c.banners);
    EXPECT_EQ(AdPlacements(from), c.events);
    EXPECT_EQ(Level(), c.level + 1);
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

TEST_F(EndPage, TheDoubleRewardPaysOnceAndOnlyWhileThePageWaits) {
  struct Case {
    const char* steps;  // double, pay, next, home
    int gems;
    int levels;
    bool pageOn;
    std::vector<std::string> events;
  } cases[] = {
      {"double pay", 30, 1, false, {"GetDoubleGem", "NextLevel"}},
      {"double pay pay", 30, 1, false, {"GetDoubleGem", "NextLevel"}},  // a late second reward
      {"double double pay", 30, 1, false, {"GetDoubleGem", "NextLevel"}},
      {"double", 0, 0, true, {}},  // no reward: nothing changes
      {"double next pay", 15, 1, false, {"NextLevel"}},
      {"double home pay", 15, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 1);
    RecordingAds& ads = *OpenTheLevelEnd(0);
    const int gems = Gems();
    const size_t from = Lines().size();
    std::istringstream steps(c.steps);
    for (std::string step; steps >> step;) {
      if (step == "double") Tap(kDouble);
      if (step == "next") Tap(kNext);
      if (step == "home") Tap(kHome);
      if (step == "pay") {
        ads.Pay();
        Frames(1);
      }
    }
    Seconds(0.6f);
    EXPECT_GE(ads.rewardedAsks, 1);
    EXPECT_EQ(Gems(), gems + c.gems);
    EXPECT_EQ(Level(), 1 + c.levels);
    EXPECT_EQ(On("Canvas/EndPanel"), c.pageOn);
    EXPECT_EQ(AdPlacements(from), c.events);
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

TEST_F(EndPage, TheDoubleButtonDoesNothingWithoutAProvider) {
  PlayToTheLevelEnd();
  const int gems = Gems();
  Tap(kDouble);
  Seconds(1);
  EXPECT_TRUE(On(kPage));
  EXPECT_EQ(Gems(), gems);
  EXPECT_EQ(Level(), 1);
}

// The scene's own provider switch and mediation provider: the double button shows the overlay,
// game time stands still while it shows, and the reward comes only once its countdown has run:
// 15 gems for the reward and 15 for the next level, once, and the next level opens.
TEST_F(EndPage, TheDoubleButtonPaysThirtyGemsAfterTheRealOverlay) {
  using platform::mediation::MediationSdk;
  platform::mediation::MediationConfig rewardedOnly;  // the desktop timings, rewarded ads only
  rewardedOnly.fill = {0, 0, 1, 0};
  MediationSdk::SetConfig(rewardedOnly);
  PlayToTheLevelEnd();
  auto* ads = services::BaseAdsManager::INSTANCE.Get();
  ASSERT_TRUE(ads);
  for (int i = 0; i < 600 && !ads->RewardedAdsIsReady(); ++i) Frames(1);
  ASSERT_TRUE(ads->RewardedAdsIsReady()) << "the scene's provider loaded a rewarded advertisement";
  const int gems = Gems();
  const auto tapClose = [&] {
    engine::Input::InjectPointerDown({MediationSdk::kCloseX, MediationSdk::kCloseY});
    Frames(1);
    engine::Input::InjectPointerUp({MediationSdk::kCloseX, MediationSdk::kCloseY});
    Frames(1);
  };
  Tap(kDouble);
  Frames(2);
  ASSERT_TRUE(MediationSdk::Showing());
  Seconds(2);
  EXPECT_EQ(Gems(), gems) << "nothing before the countdown ends";
  EXPECT_TRUE(On(kPage));
  Seconds(4);  // the countdown has run out: paid
  tapClose();
  Seconds(1);
  EXPECT_FALSE(MediationSdk::Showing());
  EXPECT_EQ(Gems(), gems + 30);
  EXPECT_EQ(Level(), 2);
  EXPECT_TRUE(On("Play"));
  Seconds(3);
  EXPECT_EQ(Gems(), gems + 30) << "paid once";
  EXPECT_EQ(Level(), 2);
}

// The next-level way on empties the level's found bonus words; the home way keeps them.
TEST_F(EndPage, NextClearsTheLevelsBonusWordsAndHomeKeepsThem) {
  struct Case {
    const char* button;
    const char* stored;
  } cases[] = {{kNext, ""}, {kHome, "DO,"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 1);
    engine::Prefs::SetString("CollectedOtherWords", "DO,");
    engine::Prefs::SetInt("CollectedOtherWordsLastLevel", 1);
    OpenTheLevelEnd();
    ASSERT_EQ(engine::Prefs::GetString("CollectedOtherWords", ""), "DO,");
    Tap(c.button);
    EXPECT_EQ(engine::Prefs::GetString("CollectedOtherWords", ""), c.stored);
  }
}

TEST_F(EndPage, HomePaysFifteenAdvancesAndShowsTheHomeScreenWithTheNewLevel) {
  PlayToTheLevelEnd();
  const int gems = Gems();
  ClickSounds();
  Tap(kHome);
  EXPECT_EQ(ClickSounds(), 1);
  EXPECT_FALSE(On("Canvas/EndPanel"));
  EXPECT_TRUE(On("Canvas/StartPanel"));
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Gems(), gems + 15);
  Seconds(1);
  EXPECT_FALSE(On("Play")) << "no play screen after home";
  EXPECT_EQ(TextOf("Canvas/StartPanel/PlayButton/Face/Caption"), "LEVEL 2");
}

TEST_F(EndPage, TheEntranceStagesTitleCircleAndProgressOnEveryOpening) {
  auto scale = [](const char* child) {
    return At(std::string(kPage) + "/" + child).transform().localScale().x;
  };
  auto alpha = [](const char* child) {
    return At(std::string(kPage) + "/" + child).GetComponent<engine::CanvasGroup>()->alpha;
  };
  auto titleAlpha = [] {
    return At(std::string(kPage) + "/Title/Text").GetComponent<engine::Text>()->color.a;
  };
  auto open = [&] {
    game::UIManager::Instance->ClosePlayPanel();
    game::UIManager::Instance->OpenEndPanel();
    EXPECT_NEAR(scale("Title"), 0.7f, 1e-4);
    EXPECT_NEAR(scale("LevelCircle"), 0.7f, 1e-4);
    EXPECT_NEAR(titleAlpha(), 0, 1e-4);
    EXPECT_NEAR(alpha("LevelCircle"), 0, 1e-4);
    EXPECT_NEAR(alpha("Progress"), 0, 1e-4);
  };
  LoadGameSceneInPlay();
  for (bool reopenedMidway : {false, true}) {
    SCOPED_TRACE(reopenedMidway ? "reopened during the entrance" : "after a whole entrance");
    open();
    if (reopenedMidway) {
      // The earlier opening's timers must not run on into this one.
      Seconds(0.2f);
      game::UIManager::Instance->ClosePanel(At("Canvas/EndPanel"));
      open();
    }
    Seconds(0.25f);
    EXPECT_GT(scale("Title"), 1.0f) << "the title grows past its size first";
    EXPECT_NEAR(titleAlpha(), 1, 1e-4);
    EXPECT_NEAR(scale("LevelCircle"), 0.7f, 1e-4) << "the circle waits for 0.3 s";
    EXPECT_NEAR(alpha("LevelCircle"), 0, 1e-4);
    Seconds(0.25f);
    EXPECT_NEAR(alpha("LevelCircle"), 1, 1e-4);
    EXPECT_NEAR(alpha("Progress"), 0, 1e-4) << "the progress waits for 0.6 s";
    Seconds(0.5f);
    EXPECT_NEAR(scale("Title"), 1, 1e-4);
    EXPECT_NEAR(scale("LevelCircle"), 1, 1e-4);
    EXPECT_NEAR(alpha("Progress"), 1, 1e-4);
    game::UIManager::Instance->ClosePanel(At("Canvas/EndPanel"));
  }
}

TEST_F(EndPage, LeavingThroughThePausePageDuringTheLevelEndPaysAndReportsOnce) {
  LoadGameSceneInPlay();
  Tap("Canvas/PlayPanel/RightPart/PauseButton");
  Seconds(0.5f);
  for (auto& info : game::LevelMessage::Instance->wordInfos) info.isShowed = true;
  const int gems = Gems();
  Tap("Canvas/InGameSettingPanel/Bg/HomeButton");
  Seconds(4);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Gems(), gems + 15);
  EXPECT_EQ(Completions(1), 1);
  EXPECT_FALSE(On("Canvas/EndPanel"));
  EXPECT_TRUE(On("Canvas/StartPanel"));
}

}  // namespace
}  // namespace apptest
