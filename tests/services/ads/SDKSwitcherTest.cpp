// The provider switch: the A/B test picks the provider; later updates keep or replace it cleanly.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "platform/analytics/RemoteConfig.h"
#include "services/ads/GlobalProperties.h"
#include "services/ads/SDKSwitcher.h"
#include "tests/services/ads/MaxTestSupport.h"

namespace services::test {
namespace {

using platform::analytics::Analytics;
using platform::analytics::RemoteConfig;
using Choice = SDKSwitcher::Choice;

// A bridge provider as a build would link it in.
class BridgeProvider : public BaseAdsManager {
 public:
  std::string GaSdkName() const override { return "bridge"; }
};

class SDKSwitcherTest : public MaxTest {
 protected:
  // NoFill changes the fixture's base configuration as well as the live one, so the app-open
  // format stays empty through every Restart in the tables below.
  SDKSwitcherTest() {
    NoFill(AdFormat::AppOpen);
    // The hook is static and outlives the fixture, so the destructor sets it back to null;
    // otherwise tests that run later would still find a bridge provider linked in.
    SDKSwitcher::AddBridgeProvider = [](engine::Object& o) -> BaseAdsManager* {
      return &o.AddComponent<BridgeProvider>();
    };
  }
  ~SDKSwitcherTest() override { SDKSwitcher::AddBridgeProvider = nullptr; }

  SDKSwitcher& AddSwitcher() { return engine::Object::Create("SDKSwitcher").AddComponent<SDKSwitcher>(); }
  // The configuration is stored before the event is raised, so a listener that reads it sees the
  // new ids. The tests check the provider straight after this call, without stepping a frame, so
  // the switch has to happen inside the event.
  static void Update(std::string id, std::string variant) {
    RemoteConfig config;
    config.abTestingId = std::move(id);
    config.abTestingVariantId = std::move(variant);
    Analytics::SetRemoteConfig(config);
    Analytics::RaiseRemoteConfigsUpdated();
  }
  static std::string ProviderName() {
    BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get();
    return ads ? ads->GaSdkName() : "none";
  }
};

TEST_F(SDKSwitcherTest, TheAbTestPicksTheProvider) {
  struct Case {
    const char* what;
    std::string id, variant;
    std::string provider;
    std::string dimension;
    bool iconShown;
  };
  const std::string target = GlobalProperties::targetId;
  std::string otherCase = target;
  // Flips the first letter only, so the string differs from the target id in nothing but case.
  // This needs a target id that is not empty and starts with a letter; otherwise the row would
  // hold the target id itself and variant 1 would pick the bridge.
  otherCase[0] =
      static_cast<char>(std::islower(otherCase[0]) ? std::toupper(otherCase[0]) : std::tolower(otherCase[0]));
  // The variant counts only under the exact target id: "1" gives applovin for "abc" but bridge for
  // the target. Rows outside the target test also expect the dimension MAX and a hidden icon, rows
  // inside it an empty dimension and a shown icon.
  const Case cases[] = {
      {"no A/B test", "", "", "applovin", "MAX", false},
      {"another test", "abc", "1", "applovin", "MAX", false},
      {"the target id in other letter case", otherCase, "1", "applovin", "MAX", false},
      {"target, ctrl", target, "ctrl", "applovin", "", true},
      {"target, 1", target, "1", "bridge", "", true},
      {"target, 2", target, "2", "none", "", true},
  };
  for (const Case& c : cases) {
    // A switcher acts at creation on a configuration that is already there, so one left from the
    // row before would produce a provider too early and fail the check made before Update.
    Restart();
    engine::LogCapture log;
    auto& switcher = AddSwitcher();
    engine::Object& icon = engine::Object::Create("Icon");
    // Set before Update, because the icon is shown or hidden during that call.
    switcher.icon = &icon;
    EXPECT_FALSE(BaseAdsManager::INSTANCE) << c.what;  // nothing before the first update
    Update(c.id, c.variant);
    EXPECT_EQ(ProviderName(), c.provider) << c.what;
    // The row for variant 2 has no provider, so there is no owner to compare.
    if (BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get()) {
      EXPECT_EQ(&ads->gameObject(), &switcher.gameObject()) << c.what;
    }
    EXPECT_EQ(Analytics::CustomDimension01(), c.dimension) << c.what;
    EXPECT_EQ(icon.activeSelf(), c.iconShown) << c.what;
    EXPECT_EQ(switcher._abTestingId, c.id) << c.what;
    EXPECT_EQ(switcher._abTestingVariantId, c.variant) << c.what;
    EXPECT_TRUE(log.Contains(" Remote abTestingId " + c.id)) << c.what;
    EXPECT_EQ(switcher.gameObject().scene(), &engine::SceneManager::DontDestroyScene()) << c.what;
    engine::Object::DestroyImmediate(&switcher.gameObject());
    engine::Object::DestroyImmediate(&icon);
  }
}

TEST_F(SDKSwitcherTest, TheStartUpRoutineReadsTheTestASecondLater) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // switcher and the frames below can lead to its being read.
  std::ofstream(data / "remote-config.json")
      << R"({"configs": {}, "abTestingId": "xyz", "abTestingVariantId": "v"})";
  engine::LogCapture log;
  auto& switcher = AddSwitcher();
  // 50 frames stop short of the one-second wait; the 30 that follow make 80 and pass it.
  Frames(50);
  EXPECT_FALSE(log.Contains("abTestingId xyz"));
  Frames(30);  // the configuration arrived (about 1 s), and the routine's wait is over
  EXPECT_TRUE(log.Contains("abTestingId xyz"));
  EXPECT_TRUE(log.Contains("abTestingVariantId v"));
  EXPECT_EQ(ProviderName(), "applovin");
  EXPECT_EQ(switcher.choice(), Choice::Mediation);
}

TEST_F(SDKSwitcherTest, ALaterUpdateWithTheSameChoiceKeepsTheLiveProvider) {
  auto& switcher = AddSwitcher();
  Update("", "");
  engine::Ref<BaseAdsManager> first = BaseAdsManager::INSTANCE;
  Frames(70);
  // The id changes but is still not the target, so the choice stays with the mediation provider. A
  // rebuilt provider would show up below as a second InitializeSdk call.
  Update("other", "");
  Frames(1);
  EXPECT_EQ(BaseAdsManager::INSTANCE, first);
  EXPECT_TRUE(first);
  EXPECT_EQ(CallsOf("InitializeSdk"), 1);
  EXPECT_EQ(switcher.gameObject().GetComponents<MAXAdsManager>().size(), 1u);
}

TEST_F(SDKSwitcherTest, AChangedChoiceReplacesTheProviderAndNeverTheSwitcher) {
  const std::string target = GlobalProperties::targetId;
  auto& switcher = AddSwitcher();
  // The switcher shares its game object with the provider. Replacing the provider by destroying
  // that object would take the switcher along, and this reference would then test false.
  engine::Ref<SDKSwitcher> alive = &switcher;
  Update(target, "ctrl");
  // The cast holds because ctrl picks the mediation provider. The component is removed by the
  // change to variant 1, so this reference must not be used after that update.
  auto& max = static_cast<MAXAdsManager&>(*BaseAdsManager::INSTANCE);
  Frames(70);
  int paid = 0;
  max.ShowRewardAds(BaseAdsManager::RewardType::GetMoney, [&] { ++paid; });
  Frames(2);
  ASSERT_TRUE(MediationSdk::Showing());

  Update(target, "1");  // while the old provider's advertisement shows
  ASSERT_TRUE(alive);
  EXPECT_EQ(ProviderName(), "bridge");
  EXPECT_EQ(&BaseAdsManager::INSTANCE->gameObject(), &switcher.gameObject());
  // Counted without stepping a frame, so the old component has to be gone by the time Update
  // returns, not at the end of the frame.
  EXPECT_EQ(switcher.gameObject().GetComponents<MAXAdsManager>().size(), 0u);
  EXPECT_EQ(engine::Time::timeScale(), 1);  // the old provider gave the game back
  // Plays the advertisement to its end in the SDK after its provider has gone; a handler still
  // registered would raise paid to 1.
  MediationSdk::FinishCountdown();
  MediationSdk::Close();
  Frames(5);
  EXPECT_EQ(paid, 0);  // the old provider's handlers are gone

  Update(target, "2");
  ASSERT_TRUE(alive);
  EXPECT_EQ(ProviderName(), "none");
  Update(target, "ctrl");
  Frames(1);
  ASSERT_TRUE(alive);
  EXPECT_EQ(ProviderName(), "applovin");
  // Counting by the base class also catches a bridge component left beside the new provider.
  EXPECT_EQ(switcher.gameObject().GetComponents<BaseAdsManager>().size(), 1u);
}

// After any sequence of choices the mediation provider in place serves in full: its rewarded
// advertisement stops the game, pays once and is loaded again, and so is its interstitial.
TEST_F(SDKSwitcherTest, AfterARoundTripTheMediationProviderShowsPausesPaysOnceAndReloads) {
  const std::string target = GlobalProperties::targetId;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> updates;  // A/B test id and variant, in turn
  };
  // The last row runs through applovin, bridge, applovin, none and applovin. Every row ends on the
  // mediation provider, which the cast below relies on.
  const Case cases[] = {
      {"ctrl, 1, ctrl", {{target, "ctrl"}, {target, "1"}, {target, "ctrl"}}},
      {"ctrl, 2, ctrl", {{target, "ctrl"}, {target, "2"}, {target, "ctrl"}}},
      {"outside, 1, ctrl, 2, outside", {{"", ""}, {target, "1"}, {target, "ctrl"}, {target, "2"}, {"", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    auto& switcher = AddSwitcher();
    for (const auto& [id, variant] : c.updates) {
      Update(id, variant);
      Frames(70);  // every unit of a provider loads
    }
    ASSERT_EQ(ProviderName(), "applovin");
    auto& max = static_cast<MAXAdsManager&>(*BaseAdsManager::INSTANCE);

    int paid = 0;
    // Each mediation provider created in this row has added its own loads, so the check compares
    // with the count just before the show. Exactly one more is expected; two would point to an
    // earlier provider still reacting.
    const int rewardedLoads = CallsOf("LoadRewardedAd");
    max.ShowRewardAds(BaseAdsManager::RewardType::GetMoney, [&] { ++paid; });
    Frames(2);
    ASSERT_TRUE(MediationSdk::Showing());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    WatchToTheEnd();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(CallsOf("LoadRewardedAd"), rewardedLoads + 1);

    const int interstitialLoads = CallsOf("LoadInterstitial");
    max.ShowInterstitialDirectly();
    Frames(2);
    ASSERT_TRUE(MediationSdk::Showing());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    WatchToTheEnd();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(CallsOf("LoadInterstitial"), interstitialLoads + 1);
    // Still 1 after the interstitial: closing it must not run the reward callback again.
    EXPECT_EQ(paid, 1);
    engine::Object::DestroyImmediate(&switcher.gameObject());
  }
}

TEST_F(SDKSwitcherTest, TheKeptStandInServesWhileThereIsNoProvider) {
  auto& standIn = BaseAdsManager::EnsureInstance();
  AddSwitcher();
  Update(GlobalProperties::targetId, "ctrl");
  EXPECT_EQ(ProviderName(), "applovin");
  Update(GlobalProperties::targetId, "9");
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &standIn);
}

TEST_F(SDKSwitcherTest, AConfigurationThatArrivedEarlierIsActedOnAtCreation) {
  // No switcher exists to hear this event, so the provider can only come from the stored
  // configuration, read while the component is added.
  Update("", "");
  AddSwitcher();
  EXPECT_EQ(ProviderName(), "applovin");
}

TEST_F(SDKSwitcherTest, AnotherLiveProviderIsNeverMetAndASecondSwitcherGoes) {
  // This provider sits on another object and holds the instance first. Empty ids would normally
  // give applovin, but the switcher leaves the live provider in place and logs a message.
  engine::Object::Create("Elsewhere").AddComponent<BridgeProvider>();
  auto& switcher = AddSwitcher();
  engine::Ref<SDKSwitcher> alive = &switcher;
  engine::LogCapture log;
  Update("", "");
  ASSERT_TRUE(alive);
  EXPECT_EQ(ProviderName(), "bridge");
  EXPECT_TRUE(log.Contains("another advertisement provider"));

  engine::Ref<engine::Object> second = &engine::Object::Create("SDKSwitcher (2)");
  second->AddComponent<SDKSwitcher>();
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(SDKSwitcher::Instance(), &switcher);
}

}  // namespace
}  // namespace services::test
