// The ad widgets over a scripted provider: the banner-hide button's timed hide, the two enablers
// of rewarded buttons and the banner backdrop's size.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "services/ads/Banner.h"
#include "services/ads/RewardReady.h"
#include "services/ads/RewardedAdsButtonSelfCheck.h"
#include "services/ads/UIAds.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace services::test {
namespace {

// A provider whose readiness the test sets; it notes the banner calls and readiness questions.
class ScriptedProvider : public BaseAdsManager {
 public:
  bool ready = false;
  int questions = 0;
  std::vector<std::string> banner;
  bool RewardedAdsIsReady() override {
    ++questions;
    return ready;
  }
  void HideBanner(bool inside) override { banner.push_back(inside ? "hide inside" : "hide"); }
  void ShowBanner(bool inside) override { banner.push_back(inside ? "show inside" : "show"); }
};

class AdWidgetsTest : public AdsTest {
 protected:
  AdWidgetsTest() { BaseAdsManager::EnsureInstance(); }
  ~AdWidgetsTest() override { engine::Time::SetTimeScale(1); }
  ScriptedProvider& AddProvider() { return engine::Object::Create("Ads").AddComponent<ScriptedProvider>(); }
  engine::Button& AddButton(const char* name) {
    return engine::Object::Create(name).AddComponent<engine::Button>();
  }
  // Frames until the button's state changes; -1 when it has not after `limit`.
  int FramesUntil(const engine::Button& button, bool interactable, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (button.interactable == interactable) return i;
    }
    return -1;
  }
};

TEST_F(AdWidgetsTest, TheBannerHideButtonHidesTheBannerForBannerAdsSecondsOfGameTime) {
  for (float seconds : {60.0f, 25.0f}) {  // the class default, and a remote configuration's
    SCOPED_TRACE(seconds);
    BaseAdsManager::BANNER_ADS = seconds;
    ScriptedProvider& ads = AddProvider();
    engine::Button& hide = AddButton("BannerHide");
    UIAds& widget = engine::Object::Create("UIAds").AddComponent<UIAds>();
    widget.bannerHideBtn = &hide;
    Frame();
    EXPECT_EQ(ads.uiAds.Get(), &widget);
    EXPECT_FALSE(hide.gameObject().activeSelf());
    widget.OpenBtn(true);  // the provider shows it with the banner

    hide.onClick.Invoke();
    EXPECT_EQ(ads.banner, std::vector<std::string>{"hide inside"});
    EXPECT_FALSE(hide.gameObject().activeSelf());
    engine::Time::SetTimeScale(0);  // an advertisement holds the game: the wait stands still
    Frames(120, 1.0f);
    EXPECT_EQ(ads.banner.size(), 1u);
    engine::Time::SetTimeScale(1);
    Frames(static_cast<int>(seconds) - 1, 1.0f);
    EXPECT_EQ(ads.banner.size(), 1u);
    Frames(2, 1.0f);
    EXPECT_EQ(ads.banner, (std::vector<std::string>{"hide inside", "show inside"}));
    EXPECT_TRUE(hide.gameObject().activeSelf());
    engine::Object::DestroyImmediate(&widget.gameObject());
    engine::Object::DestroyImmediate(&hide.gameObject());
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

TEST_F(AdWidgetsTest, TheWidgetRegistersWithAProviderThatComesLater) {
  UIAds& widget = engine::Object::Create("UIAds").AddComponent<UIAds>();  // no button: fine
  Frame();
  ScriptedProvider& ads = AddProvider();
  Frame();
  EXPECT_EQ(ads.uiAds.Get(), &widget);
}

// A button whose page opens shows the answer at once; after that it follows every 91 frames.
TEST_F(AdWidgetsTest, RewardReadyAnswersWhenSwitchedOnThenFollowsEvery91Frames) {
  ScriptedProvider& ads = AddProvider();
  engine::Button& button = AddButton("Reward");
  button.gameObject().SetActive(false);  // a closed page's button
  button.gameObject().AddComponent<RewardReady>();
  ads.ready = true;
  Frames(10);
  EXPECT_EQ(ads.questions, 0) << "a closed page asks nothing";
  button.gameObject().SetActive(true);
  EXPECT_TRUE(button.interactable);
  ads.ready = false;
  EXPECT_EQ(FramesUntil(button, false, 200), 91);
  ads.ready = true;
  EXPECT_EQ(FramesUntil(button, true, 200), 91);
  EXPECT_EQ(ads.questions, 3);

  button.gameObject().SetActive(false);
  ads.ready = false;
  button.gameObject().SetActive(true);  // opened again: the answer of now
  EXPECT_FALSE(button.interactable);
}

TEST_F(AdWidgetsTest, RewardReadyStaysDisabledWithoutAProvider) {
  engine::Button& button = AddButton("Reward");
  button.gameObject().AddComponent<RewardReady>();
  EXPECT_EQ(FramesUntil(button, true, 300), -1);
}

TEST_F(AdWidgetsTest, SelfCheckAsksAtStartThenEveryTwoSecondsOfGameTime) {
  ScriptedProvider& ads = AddProvider();
  ads.ready = true;
  engine::Button& button = AddButton("Reward");
  button.gameObject().AddComponent<RewardedAdsButtonSelfCheck>();
  Frame(0.5f);
  EXPECT_TRUE(button.interactable);  // checked at start
  ads.ready = false;
  engine::Time::SetTimeScale(0);
  Frames(10, 1.0f);
  EXPECT_TRUE(button.interactable);  // game time stood still
  engine::Time::SetTimeScale(1);
  Frames(3, 0.5f);  // 1.5 s + 0.5 s: not strictly over 2
  EXPECT_TRUE(button.interactable);
  Frame(0.5f);
  EXPECT_FALSE(button.interactable);
}

TEST_F(AdWidgetsTest, SelfCheckWithoutAButtonWarnsEveryFrameAndNeverAsks) {
  ScriptedProvider& ads = AddProvider();
  engine::Object::Create("NoButton").AddComponent<RewardedAdsButtonSelfCheck>();
  Frames(5);
  EXPECT_EQ(ads.questions, 0);
}

TEST_F(AdWidgetsTest, TheBackdropIsTheScreenWidthPlus640ByAStretchedBannersHeight) {
  struct Case {
    int width;
    float w, h;
  };
  for (const Case& c : {Case{1080, 1720, 193}, Case{720, 1360, 137}, Case{0, 640, 25}}) {
    engine::Vector2 size = Banner::SizeFor(c.width);
    EXPECT_EQ(size.x, c.w) << c.width;
    EXPECT_EQ(size.y, c.h) << c.width;
  }
}

}  // namespace
}  // namespace services::test
