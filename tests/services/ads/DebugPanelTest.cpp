// The developers' advertisement panel and frame-rate read-out: banner intervals, the
// interstitial timer, the provider's label, the test reward's flash, the open button only in
// development runs, one live panel, and no fault without a provider or texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsDebugReport.h"
#include "services/ads/DebugManager.h"
#include "services/ads/FPS.h"
#include "tests/services/ads/MaxTestSupport.h"

namespace services::test {
namespace {

// A provider that shows a rewarded ad at once and pays on the next drain.
class PayingProvider : public BaseAdsManager {
 public:
  std::string GaSdkName() const override { return "PayingSdk"; }
  void PlayerRewardAds() override {
    auto pending = TakePendingReward();
    if (pending.callback) ThreadedCallbackManager::AddCallback(std::move(pending.callback));
  }
  void ShowForceInterstitial() override { ++forced; }
  int forced = 0;
};

class DebugPanelTest : public MaxTest {
 protected:
  DebugPanelTest() : development_(engine::Application::isDevelopmentBuild()) {
    DebugManager::instance = nullptr;
    engine::Object::Create("ThreadedCallbackManager").AddComponent<ThreadedCallbackManager>();
  }
  ~DebugPanelTest() override {
    engine::Application::SetDevelopmentBuild(development_);
    DebugManager::instance = nullptr;
  }

  // The panel as the scene lays it out: child 0 (the panel) whose child 2 holds the read-outs by
  // name, each with a text; `missing` names one left out.
  DebugManager& Build(const std::string& missing = "") {
    engine::Object& root = engine::Object::Create("DebugManager");
    engine::Object& panel = engine::Object::Create("DebugPanel", &root);
    engine::Object::Create("Mask", &panel);
    engine::Object::Create("Card", &panel);
    engine::Object& readouts = engine::Object::Create("Readouts", &panel);
    for (const char* name : DebugManager::kReadoutNames) {
      if (name == missing) continue;
      engine::Object& row = engine::Object::Create(std::string(name) + "Row", &readouts);
      texts[name] = &engine::Object::Create(name, &row).AddComponent<engine::Text>();
    }
    open = &engine::Object::Create("OpenButton", &root);
    open->SetActive(false);
    fpsObject = &engine::Object::Create("FPS", &root);
    auto& debug = root.AddComponent<DebugManager>();
    debug.debugPanel = panel;
    debug.button = open;
    debug.fps = fpsObject;
    debug.AdsProvider = &engine::Object::Create("Provider", &root).AddComponent<engine::Text>();
    debug.AdsProvider->text = "None";
    debug.reward = &engine::Object::Create("Reward", &root).AddComponent<engine::Text>();
    debug.reward->color = {1, 1, 1, 1};
    panel.SetActive(false);
    return debug;
  }
  std::string Shown(const std::string& name) { return texts.at(name)->text; }

  std::map<std::string, engine::Text*> texts;
  engine::Object* open = nullptr;
  engine::Object* fpsObject = nullptr;

 private:
  bool development_;
};

TEST_F(DebugPanelTest, TheBannerHistoryKeepsTheLastThreeIntervalsOldestFirst) {
  DebugManager& debug = Build();
  Frame();
  const int frames[] = {30, 60, 12, 90};  // four banner events, these many frames of 0.1 s apart
  std::vector<std::string> shown;
  for (int n : frames) {
    Frames(n, 0.1f);
    AdsDebugReport::SetBannerTime();  // as the mediation provider reports it
    Frame(0.1f);
    shown.push_back(Shown("BannerHist"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3.0__", "3.0__6.1__", "3.0__6.1__1.3__", "6.1__1.3__9.1__"}));
  EXPECT_EQ(debug.timeQueue.size(), 3u);
  EXPECT_EQ(Shown("BannerTime"), "0.1");  // counting again from the last event
}

TEST_F(DebugPanelTest, TheInterstitialTimerCountsGameTimeAndRestartsAtEachShow) {
  Build();
  Frames(25, 0.1f);
  EXPECT_EQ(Shown("InterTime"), "2.5");
  engine::Time::SetTimeScale(0);
  Frames(10, 0.1f);
  EXPECT_EQ(Shown("InterTime"), "2.5");  // game time stands still under a full-screen ad
  engine::Time::SetTimeScale(1);
  AdsDebugReport::setInterTime();
  Frame(0.1f);
  EXPECT_EQ(Shown("InterTime"), "0.1");
  AdsDebugReport::UpdateForceTimeInterval(41.27f);
  EXPECT_EQ(Shown("ForceTime"), "41.3");
}

TEST_F(DebugPanelTest, OpeningThePanelShowsTheCoolDownsAndTheProviderByItsType) {
  DebugManager& debug = Build();
  Frame();
  BaseAdsManager::AFK_ADS = 20.9f;
  BaseAdsManager::FORCE_ADS = std::numeric_limits<float>::quiet_NaN();
  BaseAdsManager::INTER_ADS = 45;
  debug.OnClickDebugPanel();  // the stand-in holds the facade: no provider yet
  EXPECT_TRUE(debug.debugPanel->activeSelf());
  EXPECT_EQ(Shown("AfkCd"), "20");
  EXPECT_EQ(Shown("ForceCd"), "0");
  EXPECT_EQ(Shown("InterCd"), "45");
  EXPECT_EQ(debug.AdsProvider->text, "None");
  debug.OnClickDebugPanel();
  EXPECT_FALSE(debug.debugPanel->activeSelf());

  // The mediation provider sits on the switcher's object: its type names it, not the object.
  Ready();
  debug.OnClickDebugPanel();
  EXPECT_EQ(debug.AdsProvider->text, "MAX");
  debug.OnClickDebugPanel();
  engine::Object::DestroyImmediate(engine::Object::Find("SDKSwitcher"));
  BaseAdsManager::EnsureInstance();
  engine::Object::Create("SDKSwitcher").AddComponent<PayingProvider>();
  debug.OnClickDebugPanel();
  EXPECT_EQ(debug.AdsProvider->text, "PayingSdk");
}

TEST_F(DebugPanelTest, TheTestRewardFlashesItsLabelYellowForTwoSecondsOfGameTime) {
  DebugManager& debug = Build();
  auto& ads = engine::Object::Create("SDKSwitcher").AddComponent<PayingProvider>();
  Frame();
  debug.ShowReward();
  EXPECT_EQ(BaseAdsManager::rewardType, BaseAdsManager::RewardType::Null);  // taken by the show
  Frame();  // the drain pays
  const engine::Color yellow{1, 235 / 255.0f, 4 / 255.0f, 1};
  EXPECT_EQ(debug.reward->color, yellow);
  Frames(19, 0.1f);
  EXPECT_EQ(debug.reward->color, yellow);
  Frames(2, 0.1f);
  EXPECT_EQ(debug.reward->color, (engine::Color{1, 1, 1, 1}));
  debug.Test();
  EXPECT_EQ(ads.forced, 1);
}

TEST_F(DebugPanelTest, TheOpenButtonShowsOnlyInDevelopmentRuns) {
  for (bool development : {false, true}) {
    engine::Application::SetDevelopmentBuild(development);
    DebugManager::instance = nullptr;
    Build();
    open->SetActive(!development);  // whatever the scene says
    Frame();
    EXPECT_EQ(open->activeSelf(), development) << development;
    engine::Object::DestroyImmediate(engine::Object::Find("DebugManager"));
  }
}

TEST_F(DebugPanelTest, OneLivePanelAndTheFrameRateButtonTogglesItsReadout) {
  DebugManager& first = Build();
  Frame();
  engine::Object& second = engine::Object::Create("SecondPanel");
  second.AddComponent<DebugManager>();
  Frame();
  EXPECT_EQ(DebugManager::instance.Get(), &first);
  EXPECT_EQ(engine::Object::Find("SecondPanel"), nullptr);
  first.OnClickFps();
  EXPECT_FALSE(fpsObject->activeSelf());
  first.OnClickFps();
  EXPECT_TRUE(fpsObject->activeSelf());
  engine::Object::DestroyImmediate(&first.gameObject());
  EXPECT_FALSE(DebugManager::instance);
  AdsDebugReport::SetBannerTime();  // no panel: nothing happens
}

// Without a provider, a panel, texts or read-outs, every button and report does nothing harmful.
TEST_F(DebugPanelTest, ABarePanelWithoutProviderOrTextsDoesNothingHarmful) {
  BaseAdsManager::ResetClassDefaults();  // no facade at all
  auto& debug = engine::Object::Create("Bare").AddComponent<DebugManager>();
  Frame();
  debug.OnClickDebugPanel();
  debug.OnClickFps();
  debug.ShowReward();
  debug.Test();
  debug.AddGold();
  debug.SkipLevel();
  debug.UpdateAFKTimeInterval(3);
  debug.ResetForceTime();
  AdsDebugReport::setInterTime();
  AdsDebugReport::SetBannerTime();
  AdsDebugReport::UpdateForceTimeInterval(2);
  Frames(3);
  EXPECT_EQ(debug.timeQueue.size(), 1u);
  EXPECT_FLOAT_EQ(debug.afkTime, 3);

  // A layout with one read-out missing keeps the others.
  DebugManager::instance = nullptr;
  Build("InterCd");
  Frame(0.5f);
  EXPECT_EQ(Shown("InterTime"), "0.5");
  EXPECT_FALSE(DebugManager::instance->interCdText);
}

class FpsTest : public AdsTest {
 protected:
  FPS& Make() {
    engine::Object& o = engine::Object::Create("FPS");
    auto& fps = o.AddComponent<FPS>();
    fps.fpsText = &o.AddComponent<engine::Text>();
    return fps;
  }
};

// The mean of the per-frame rates, not frames over time: 32 frames of 1/64 s and 16 of 1/32 s
// show 53.33 (48 frames in the second would be 48). Steps that binary fractions hold exactly.
TEST_F(FpsTest, ShowsFifteenUntilTheFirstSecondThenTheMeanOfThePerFrameRates) {
  FPS& fps = Make();
  Frame(1.0f / 64);  // the start: no rate yet
  EXPECT_EQ(fps.fpsText->text, "FPS:15.00");
  Frames(32, 1.0f / 64);
  Frames(15, 1.0f / 32);
  EXPECT_EQ(fps.fpsText->text, "FPS:15.00");
  Frame(1.0f / 32);
  EXPECT_EQ(fps.fpsText->text, "FPS:53.33");
  engine::Time::SetTimeScale(0);  // real time: it keeps measuring
  Frames(64, 1.0f / 64);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(fps.fpsText->text, "FPS:64.00");
}

TEST_F(FpsTest, FramesThatTakeNoTimeDivideByNothing) {
  FPS& fps = Make();
  Frame(1.0f / 60);
  Frames(200, 0);
  EXPECT_TRUE(std::isfinite(fps.fps));
  EXPECT_TRUE(std::isfinite(fps.accumulated));
  EXPECT_EQ(fps.fpsText->text, "FPS:15.00");
  Frames(70, 1.0f / 60);
  EXPECT_EQ(fps.fpsText->text, "FPS:60.00");
  fps.fpsText = nullptr;  // the text is optional
  Frames(70, 1.0f / 60);
}

}  // namespace
}  // namespace services::test
