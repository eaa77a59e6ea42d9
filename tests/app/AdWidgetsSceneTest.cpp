// The advertisement widgets where the game shows them: the rewarded buttons' ready mark (the
// level-end double button, the shop's video offers), the forced interstitial's countdown on the
// scene's own display, the banner-hide button and the backdrop behind the banner.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/Banner.h"
#include "services/ads/BaseAdsManager.h"
#include "services/ads/RewardedAdsButtonSelfCheck.h"
#include "services/ads/UIAds.h"
#include "tests/app/GameSceneSupport.h"
#include "tests/app/RecordingAds.h"

namespace apptest {
namespace {

class AdWidgetsScene : public GameSceneTest {
 protected:
  AdWidgetsScene() { UseNullRenderer(); }

  static engine::Object& At(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // The scene's provider switch replaced by a provider whose readiness the test sets.
  RecordingAds& Ads() {
    if (engine::Object* switcher = app::ScriptPlayer::FindByPath("SDKSwitcher"))
      engine::Object::DestroyImmediate(switcher);
    return engine::Object::Create("Ads").AddComponent<RecordingAds>();
  }
};

// What it draws, at each phone size.
class AdWidgetsSceneOnPhones : public ScreenSizes<AdWidgetsScene> {};
INSTANTIATE_TEST_SUITE_P(Screens, AdWidgetsSceneOnPhones, ::testing::ValuesIn(kPhoneScreens), ScreenName);

// A rewarded button is pressable only while an advertisement is ready, and its face shows it.
TEST_F(AdWidgetsScene, RewardedButtonsAreMarkedReadyOnlyWhileAnAdIs) {
  LoadGameScene();
  Frames(1);
  RecordingAds& ads = Ads();
  ads.ready = false;
  engine::Object& endPanel = At("Canvas/EndPanel");
  endPanel.SetActive(true);  // as the level's end opens it
  Frames(2);
  const char* buttons[] = {"Canvas/EndPanel/Page/DoubleButton"};
  for (const char* path : buttons) {
    auto* button = At(path).GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_NE(At(path).GetComponent<services::RewardedAdsButtonSelfCheck>(), nullptr) << path;
    EXPECT_FALSE(button->IsInteractable()) << path;
    EXPECT_EQ(button->state(), engine::Button::State::Disabled);
    auto* face = At(std::string(path) + "/Face").GetComponent<engine::Image>();
    EXPECT_EQ(button->targetGraphic.Get(), face) << "the face shows the mark";
    ads.ready = true;
    Seconds(2.1f);  // the next check
    EXPECT_TRUE(button->IsInteractable()) << path;
    Tap(path);
    EXPECT_EQ(ads.rewardedAsks, 1) << path;
    ads.ready = false;
    Seconds(2.1f);
    EXPECT_FALSE(button->IsInteractable()) << path;
  }
  endPanel.SetActive(false);

  // The shop's video offers check when the shop opens.
  ads.ready = true;
  Tap("Canvas/GemManager");
  Seconds(0.6f);
  for (const char* offer : {"FreeGemsRow/FreeGems", "FreeHintRow/FreeHint"}) {
    const std::string path = std::string("Canvas/ShopPanel/Container/") + offer;
    EXPECT_TRUE(At(path).GetComponent<engine::Button>()->IsInteractable()) << path;
    EXPECT_NE(At(path).GetComponent<services::RewardedAdsButtonSelfCheck>(), nullptr) << path;
  }
  EXPECT_TRUE(
      At("Canvas/ShopPanel/Container/HintPackRow/HintPack").GetComponent<engine::Button>()->IsInteractable())
      << "a gem offer carries no mark";
}

// What a player sees of the mark: the double button's face is darker while no ad is ready.
TEST_P(AdWidgetsSceneOnPhones, TheDoubleButtonsFaceShowsGreyUntilAnAdIsReady) {
  UseHeadlessRenderer();
  LoadGameScene();
  Frames(1);
  RecordingAds& ads = Ads();
  ads.ready = false;
  At("Canvas/EndPanel").SetActive(true);
  Seconds(4);                                       // the page's entrance, buttons last
  const engine::Vector2 face{440, 960 - 370 + 25};  // between the video sign and the caption
  const engine::Color notReady = PixelAt(face);
  ads.ready = true;
  Seconds(2.2f);
  const engine::Color ready = PixelAt(face);
  EXPECT_LT(notReady.r, ready.r - 0.1f);
  EXPECT_LT(notReady.g, ready.g - 0.1f);
  EXPECT_LT(notReady.b, ready.b - 0.1f);
}

TEST_F(AdWidgetsScene, TheCountdownTheBannerHideButtonAndTheBackdropAreOnTheScene) {
  LoadGameScene();
  Frames(2);
  engine::Object& widgets = At("AdWidgets");
  auto* ui = widgets.GetComponent<services::UIAds>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(services::BaseAdsManager::INSTANCE->uiAds.Get(), ui) << "registered with the facade";
  ASSERT_TRUE(ui->bannerHideBtn);
  EXPECT_FALSE(ui->bannerHideBtn->gameObject().activeSelf()) << "hidden until a banner shows";

  // The display as the mediation provider drives it: child 0, its fill and its seconds text.
  ASSERT_TRUE(ui->countDown && ui->countDown->childCount() > 0);
  engine::Object& display = ui->countDown->GetChild(0);
  EXPECT_FALSE(display.activeSelf());
  auto* fill = display.transform().GetChild(0).gameObject().GetComponent<engine::Image>();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->type, engine::Image::Type::Filled);
  ASSERT_GT(display.transform().childCount(), 1);
  ASSERT_GT(display.transform().GetChild(1).childCount(), 1);
  EXPECT_NE(display.transform().GetChild(1).GetChild(1).gameObject().GetComponent<engine::Text>(), nullptr);

  // Once the switcher's mediation provider holds the facade, it finds the same widget.
  Seconds(2.5f);
  EXPECT_EQ(services::BaseAdsManager::INSTANCE->uiAds.Get(), ui);

  engine::Object& strip = At("BannerBackdrop/Banner");
  ASSERT_NE(strip.GetComponent<services::Banner>(), nullptr);
  EXPECT_EQ(strip.rectTransform()->sizeDelta(), services::Banner::SizeFor(1080));
  EXPECT_EQ(strip.rectTransform()->sizeDelta(), (engine::Vector2{1720, 193}));
}

}  // namespace
}  // namespace apptest
