// The perfect-clearance page on the real game scene: a level played to its end without a failed
// try, what the page shows and when, what it credits (gems, hammers from level 8 on, timed gifts),
// and that each opening pays once and goes on once however it is cut short.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/boosters/HammerProp.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/gift/TimingGiftManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/perfect/PerfectPanel.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/UIManager.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

constexpr const char* kRoot = "Canvas/PerfectPanel";
constexpr const char* kPage = "Canvas/PerfectPanel/Page";
constexpr const char* kCollect = "Canvas/PerfectPanel/Page/CollectButton";
constexpr const char* kRow = "Canvas/PerfectPanel/Page/Rewards";
constexpr const char* kHammerIcon = "Canvas/PerfectPanel/Page/Rewards/Hammers";
constexpr int kGems = 20;  // the scene's rewards
constexpr int kHammers = 1;
constexpr int kGifts = 1;

class PerfectPage : public GameSceneTest {
 protected:
  PerfectPage() { UseNullRenderer(); }
  // A page still open when the test ends settles as the scene goes: not into this fixture.
  ~PerfectPage() override {
    if (game::UIManager* ui = game::UIManager::Instance.Get())
      if (game::PerfectClearancePage* open = ui->perfectPanel.Get()) open->closePerfectPanel = nullptr;
  }

  static engine::Object& At(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  static bool On(const std::string& path) { return At(path).activeInHierarchy(); }
  static int Gems() { return game::GemManager::Instance->GemNum(); }
  static int Hammers() { return game::PropManager::Instance->HammerNum(); }
  static int Gifts() { return game::TimingGiftManager::Instance().GetGiftNum(); }
  static bool Swiping() { return game::DrawLine::Instance && game::DrawLine::Instance->enabled(); }

  // The stored level played from the home screen to its last word without a failed try; the page
  // is then open, hidden, and its continuation is counted (and still goes on to the level end).
  void PlayPerfectly(int level) {
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, level);
    LoadGameSceneInPlay();
    SpellEveryWord(0.1f);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(On(kRoot)) << "the last word opened the page";
    page = dynamic_cast<game::PerfectPanel*>(game::UIManager::Instance->perfectPanel.Get());
    ASSERT_NE(page, nullptr);
    std::function<void()> next = std::move(page->closePerfectPanel);
    page->closePerfectPanel = [this, next] {
      ++continued;
      pageOnAtContinuation = page->gameObject().activeSelf();
      giftsAtContinuation = Gifts();
      if (next) next();
    };
    gems0 = Gems();
    hammers0 = Hammers();
    gifts0 = Gifts();
  }

  // Collect pressed once the banner is up; the row grows for 1 s, then the flights leave.
  void Collect(float after = 3.2f) {
    Seconds(after);
    ASSERT_TRUE(On(kPage));
    ASSERT_TRUE(app::ScriptPlayer::ScreenPoint(At(kCollect), collectPoint));
    Tap(kCollect);
  }

  // The spent button has gone; a press where it was must not close the page a second time.
  void PressWhereTheCollectButtonWas() {
    engine::Input::InjectPointerDown(collectPoint);
    Frames(1);
    engine::Input::InjectPointerUp(collectPoint);
    Frames(1);
    if (page && page->closeButton) page->closeButton->onClick.Invoke();
  }

  void ExpectPaidOnce(int level) {
    EXPECT_EQ(Gems(), gems0 + kGems);
    EXPECT_EQ(Hammers(), hammers0 + (level >= 8 ? kHammers : 0));
    EXPECT_EQ(Gifts(), gifts0 + kGifts);
    EXPECT_EQ(continued, 1);
  }

  game::PerfectPanel* page = nullptr;
  engine::Vector2 collectPoint;
  int continued = 0;
  bool pageOnAtContinuation = false;
  int giftsAtContinuation = -1;
  int gems0 = 0, hammers0 = 0, gifts0 = 0;
};

// What it draws, at each phone size.
class PerfectPageOnPhones : public ScreenSizes<PerfectPage> {};
INSTANTIATE_TEST_SUITE_P(Screens, PerfectPageOnPhones, ::testing::ValuesIn(kPhoneScreens), ScreenName);

// Level 5 gives gems and a gift; level 8 adds a hammer, flown to the hammer button. Nothing of the
// page shows for 3 s while swiping is already off; a second press does nothing; the continuation
// runs once, 1 s after the gifts are credited, while the page is still on.
TEST_F(PerfectPage, RewardsByLevelPaidOnceAndTheContinuationRunsOnce) {
  struct Case {
    int level;
    bool hammers;
  } cases[] = {{5, false}, {8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayPerfectly(c.level);
    ASSERT_NE(page, nullptr);
    for (float wait : {0.1f, 2.7f}) {
      Seconds(wait);
      EXPECT_FALSE(On(kPage)) << "nothing of the page shows in its first 3 s";
      EXPECT_FALSE(Swiping());
    }
    Collect(0.4f);
    EXPECT_EQ(On(kHammerIcon), c.hammers);
    Seconds(0.3f);
    const float grown = At(kRow).transform().localScale().x;
    PressWhereTheCollectButtonWas();  // during the closing
    EXPECT_GE(At(kRow).transform().localScale().x, grown) << "the rewards do not start over";
    Seconds(0.8f);  // the row has grown: the flights are on their way
    const engine::Vector3 hammerButton = game::HammerProp::Instance->transform().position();
    const engine::Vector3 hammerStart = At(kHammerIcon).transform().position();
    Seconds(0.9f);
    if (c.hammers) {
      const engine::Vector3 now = At(kHammerIcon).transform().position();
      EXPECT_LT(glm::length(now - hammerButton), 0.2f * glm::length(hammerStart - hammerButton))
          << "the hammer flies to the hammer button";
    }
    Seconds(0.3f);  // landed
    EXPECT_EQ(Gifts(), gifts0 + kGifts);
    EXPECT_EQ(continued, 0) << "the continuation waits a second after the credit";
    Seconds(1.0f);
    ExpectPaidOnce(c.level);
    EXPECT_TRUE(pageOnAtContinuation);
    EXPECT_EQ(giftsAtContinuation, gifts0 + kGifts);
    EXPECT_FALSE(On(kRoot));
    EXPECT_TRUE(Swiping() || !On("Play")) << "swiping is given back";
    Seconds(5);
    ExpectPaidOnce(c.level);
    page = nullptr;
    continued = 0;
  }
}

// However an opening is cut short after collect — its flights killed, killed with completion, the
// page switched off mid-flight, or the back key pressed — each reward is paid once and the
// continuation runs once.
TEST_F(PerfectPage, ACutShortOpeningPaysOnceAndGoesOnOnce) {
  const std::vector<std::string> cuts = {"kill flights", "complete flights", "switch off", "back key"};
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut);
    PlayPerfectly(8);
    ASSERT_NE(page, nullptr);
    if (cut == "back key") {
      Seconds(1);
      engine::Input::InjectKeyDown(engine::KeyCode::Back);
      Frames(1);
      engine::Input::InjectKeyUp(engine::KeyCode::Back);
      Frames(1);
      EXPECT_FALSE(On("Canvas/InGameSettingPanel")) << "no pause page over the hidden page";
    }
    Collect();
    Seconds(1.3f);  // the flights are on their way
    if (cut == "kill flights") engine::Tweens::KillUnder(At(kRoot));
    if (cut == "complete flights") engine::Tweens::KillUnder(At(kRoot), true);
    if (cut == "switch off") game::UIManager::Instance->ClosePanel(At(kRoot));
    if (cut == "back key") {
      engine::Input::InjectKeyDown(engine::KeyCode::Back);
      Frames(1);
      engine::Input::InjectKeyUp(engine::KeyCode::Back);
      Frames(1);
      EXPECT_FALSE(On("Canvas/InGameSettingPanel")) << "no pause page during the flights";
    }
    Seconds(3);
    ExpectPaidOnce(8);
    page = nullptr;
    continued = 0;
  }
}

// What a player sees: the play screen dims under the banner (the page's own backdrop at half
// alpha) and is clear again once the rewards leave the row.
TEST_P(PerfectPageOnPhones, TheBackdropDimsThePlayScreenUnderTheBanner) {
  UseHeadlessRenderer();
  PlayPerfectly(5);
  ASSERT_NE(page, nullptr);
  const engine::Vector2 sky{60, 1500};  // left of the board and the banner
  auto brightness = [&] {
    const engine::Color c = PixelAt(sky);
    return c.r + c.g + c.b;
  };
  Seconds(1);
  const float clear = brightness();
  ASSERT_GT(clear, 0.3f);
  Collect(2.5f);
  const float dimmed = brightness();
  EXPECT_LT(dimmed, 0.7f * clear) << "dimmed under the banner";
  Seconds(1.3f);
  EXPECT_NEAR(brightness(), clear, 0.05f) << "clear again while the rewards fly";
}

}  // namespace
}  // namespace apptest
