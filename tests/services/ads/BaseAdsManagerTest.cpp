// The advertisement facade: creation, the class-wide pacing values and their remote override,
// the stand-in hand-over, play time and the pending rewarded request.
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace services::test {
namespace {

using platform::analytics::Analytics;
using platform::analytics::RemoteConfig;
using RewardType = BaseAdsManager::RewardType;

// The fractions are there to show truncation: 30.5 becomes 30 and 90.9 becomes 90 when no remote
// value is given, while 61.5 stays as it is. There is no entry for the banner or AFK pacing, so
// those keep their class defaults.
constexpr const char* kSettings = R"({
  "interstitialAdsCd": 30.5, "forceAdsCd": 61.5, "freshmanInterAdsCd": 90.9,
  "interstitialAdsStartLevel": 4, "bannerAdsStartLevel": 6, "appOpenAdsStartLevel": 15,
  "interstitialAdsSecondLevel": 12
})";

// A provider that records what the facade asks of it.
class RecordingProvider : public BaseAdsManager {
 public:
  std::string GaSdkName() const override { return "recording"; }
  void InitSDK() override {
    ++initCalls;
    // Records the value seen at this moment, so a test can prove that the settings were copied
    // before InitSDK ran. The initial -1 would mean that it was not called.
    interStartAtInit = INTER_START;
  }
  // Counts the show but leaves the request pending, so a test decides when it is paid by calling
  // Pay.
  void PlayerRewardAds() override { ++shows; }
  // What a provider does when its SDK says the advertisement paid.
  void Pay() {
    // Taking the request also clears it: a second Pay gets the Null type and queues nothing. The
    // callback is moved to the queue, not called here, so it runs when the facade drains the queue
    // in a later frame.
    PendingReward pending = TakePendingReward();
    if (pending.type != RewardType::Null) ThreadedCallback::AddCallback(std::move(pending.callback));
  }

  int initCalls = 0;
  int interStartAtInit = -1;
  int shows = 0;
};

// Adds no behaviour. It is a distinct type, so tests can set a second provider of another class
// against the first.
class OtherProvider : public RecordingProvider {};

class BaseAdsManagerTest : public AdsTest {
 protected:
  // The base fixture has already set the resources path, and the file must be there before a
  // facade is created, because creation reads it.
  BaseAdsManagerTest() { WriteResource("Tavu/AdsSetting.json", kSettings); }

  template <class T = RecordingProvider>
  T& AddFacade(const char* name = "Ads") {
    // The facade does its start-up inside AddComponent, so tests can check the statics and
    // initCalls without stepping a frame.
    return engine::Object::Create(name).AddComponent<T>();
  }
  // Only installs the configuration. A facade created afterwards applies it during creation; one
  // that already exists applies it when RaiseRemoteConfigsUpdated is called.
  static void Remote(std::map<std::string, std::string, std::less<>> values) {
    RemoteConfig config;
    config.configs = std::move(values);
    Analytics::SetRemoteConfig(config);
  }
};

TEST_F(BaseAdsManagerTest, CreationCopiesTheSettingsAndStartsTheProvider) {
  // Must come before the facade is created, since CurLevel is read from the preferences at that
  // point.
  engine::Prefs::SetInt("AdCurrentLevel", 23);
  engine::LogCapture log;
  auto& ads = AddFacade();

  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &ads);
  EXPECT_TRUE(ads.IsActiveFacade());
  EXPECT_FALSE(ads.IsStandIn());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  ASSERT_TRUE(ads.AdsInfoSetting);
  EXPECT_EQ(ads.AdsInfoSetting, Tavu::TavuAdsBase::Setting());
  // No remote configuration yet: each float static loses its fraction.
  EXPECT_EQ(BaseAdsManager::INTER_ADS, 30);
  EXPECT_EQ(BaseAdsManager::FORCE_ADS, 61.5f);  // never overridden, so never truncated
  EXPECT_EQ(BaseAdsManager::FRESHMAN_INIER, 90);
  // This and the next value are missing from the settings text, so they are the class defaults.
  EXPECT_EQ(BaseAdsManager::BANNER_ADS, 60);
  EXPECT_EQ(BaseAdsManager::AFK_ADS, 20);
  EXPECT_EQ(BaseAdsManager::INTER_START, 4);
  EXPECT_EQ(BaseAdsManager::BANNER_START, 6);
  EXPECT_EQ(BaseAdsManager::APPOPEN_START, 15);
  EXPECT_EQ(BaseAdsManager::INTER_SECOND, 12);
  EXPECT_EQ(ads.CurLevel, 23);
  EXPECT_TRUE(Analytics::IsInitialized());
  EXPECT_EQ(ads.initCalls, 1);
  EXPECT_EQ(ads.interStartAtInit, 4);  // the override ran before the SDK started
  EXPECT_EQ(ads.gameObject().scene(), &engine::SceneManager::DontDestroyScene());
  EXPECT_TRUE(log.Contains("Base Ads Manager Init Success!"));
  EXPECT_EQ(ads.ReturnADStartLvl(), 4);
  EXPECT_EQ(ads.GaSdkName(), "recording");
}

TEST_F(BaseAdsManagerTest, TheBaseOperationsDoNothing) {
  auto& base = BaseAdsManager::EnsureInstance();
  EXPECT_TRUE(base.IsStandIn());
  EXPECT_EQ(base.GaSdkName(), "admob");
  EXPECT_FALSE(base.RewardedAdsIsReady());
  EXPECT_EQ(base.ReturnADStartLvl(), BaseAdsManager::INTER_START);
  bool paid = false;
  base.ShowRewardAds(RewardType::GetMoney, [&] { paid = true; });
  base.ShowInterstitial();
  base.ShowNormalInterstitial();
  base.ShowBanner();
  base.HideBanner(true);
  Frames(3);
  EXPECT_FALSE(paid);
  EXPECT_EQ(BaseAdsManager::GetGAPlacementByRewardType(), "GetMoney");
}

TEST_F(BaseAdsManagerTest, RemoteOverride) {
  struct Case {
    const char* what;
    std::map<std::string, std::string, std::less<>> remote;
    float interAds, bannerAds, freshman;
    int interStart, bannerStart, appOpenStart, interSecond;
    bool logs;
  };
  // An absent key and a rejected one end differently. With no INTER_ADS key the setting 30.5 is
  // truncated to 30; with "-1" or "abc" the current 30.5 is kept with its fraction. Integer keys
  // refuse "7.5", an empty text, "0x10" and a number too large for an int, but accept "0" and
  // "+3". Float keys accept "1e2" as 100 and refuse "inf".
  const Case cases[] = {
      {"no values: settings, floats truncated", {}, 30, 60, 90, 4, 6, 15, 12, false},
      {"every key",
       {{"INTER_ADS", "45.5"},
        {"BANNER_ADS", "120"},
        {"FRESHMAN_INIER", "45"},
        {"INTER_START", "7"},
        {"BANNER_START", "8"},
        {"APPOPEN_START", "9"},
        {"INTER_SECOND", "10"}},
       45.5f,
       120,
       45,
       7,
       8,
       9,
       10,
       false},
      {"spaces and signs as a decimal parser takes them",
       {{"INTER_ADS", " 12 "}, {"INTER_START", "+3"}, {"INTER_SECOND", "0"}, {"FRESHMAN_INIER", "1e2"}},
       12,
       60,
       100,
       3,
       6,
       15,
       0,
       false},
      {"negative values keep the current value",
       {{"INTER_ADS", "-1"}, {"BANNER_ADS", "-0.5"}, {"INTER_START", "-3"}, {"INTER_SECOND", "-2"}},
       30.5f,
       60,
       90,
       4,
       6,
       15,
       12,
       true},
      {"not numbers keep the current value",
       {{"INTER_ADS", "abc"},
        {"FRESHMAN_INIER", "inf"},
        {"INTER_START", "7.5"},
        {"BANNER_START", ""},
        {"APPOPEN_START", "99999999999"},
        {"INTER_SECOND", "0x10"}},
       30.5f,
       60,
       90.9f,
       4,
       6,
       15,
       12,
       true},
      {"the never-overridden statics",
       {{"AFK_ADS", "1"}, {"FORCE_ADS", "2"}},
       30,
       60,
       90,
       4,
       6,
       15,
       12,
       false},
  };
  for (const Case& c : cases) {
    // The statics outlive each facade, so without this a case would start from the values of the
    // case before it.
    ResetServices();
    // Installed before the facade exists, so the values are applied during creation and no update
    // event is needed.
    Remote(c.remote);
    // Must be capturing before the facade is created, because rejected values are logged during
    // its start-up.
    engine::LogCapture log;
    auto& ads = AddFacade();
    EXPECT_EQ(BaseAdsManager::INTER_ADS, c.interAds) << c.what;
    EXPECT_EQ(BaseAdsManager::BANNER_ADS, c.bannerAds) << c.what;
    EXPECT_EQ(BaseAdsManager::FRESHMAN_INIER, c.freshman) << c.what;
    EXPECT_EQ(BaseAdsManager::INTER_START, c.interStart) << c.what;
    EXPECT_EQ(BaseAdsManager::BANNER_START, c.bannerStart) << c.what;
    EXPECT_EQ(BaseAdsManager::APPOPEN_START, c.appOpenStart) << c.what;
    EXPECT_EQ(BaseAdsManager::INTER_SECOND, c.interSecond) << c.what;
    // This and the next check hold for every case, including the last, whose remote values for
    // these two keys must have no effect.
    EXPECT_EQ(BaseAdsManager::AFK_ADS, 20) << c.what;
    EXPECT_EQ(BaseAdsManager::FORCE_ADS, 61.5f) << c.what;
    EXPECT_EQ(log.Contains("not a"), c.logs) << c.what;
    EXPECT_EQ(ads.initCalls, 1) << c.what;  // a bad value never stops the start-up
    // Removed at once because the loop steps no frame. Otherwise the next case's provider would be
    // a second one and would be turned away without starting.
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

TEST_F(BaseAdsManagerTest, LaterUpdatesApplyAndAnAbsentKeyKeepsTheLastValue) {
  auto& ads = AddFacade();
  Remote({{"FRESHMAN_INIER", "45"}, {"INTER_START", "7"}});
  Analytics::RaiseRemoteConfigsUpdated();
  EXPECT_EQ(BaseAdsManager::FRESHMAN_INIER, 45);
  EXPECT_EQ(ads.ReturnADStartLvl(), 7);

  // This configuration lacks the two keys sent before. They must keep 45 and 7, not fall back to
  // 90 and 4 from the settings.
  Remote({{"INTER_ADS", "31"}});
  Analytics::RaiseRemoteConfigsUpdated();
  EXPECT_EQ(BaseAdsManager::FRESHMAN_INIER, 45);
  EXPECT_EQ(BaseAdsManager::INTER_START, 7);
  EXPECT_EQ(BaseAdsManager::INTER_ADS, 31);
}

TEST_F(BaseAdsManagerTest, TheConfigurationFetchedAtStartReachesTheStaticsASecondLater) {
  // The temporary stream is closed when the statement ends, so the file is complete before the
  // facade starts the fetch.
  std::ofstream(data / "remote-config.json") << R"({"configs": {"INTER_START": "9"}})";
  auto& ads = AddFacade();
  EXPECT_EQ(ads.ReturnADStartLvl(), 4);
  // Seventy frames of 1/60 s are about 1.17 s, which passes the one-second delay with some margin.
  Frames(70);
  EXPECT_EQ(ads.ReturnADStartLvl(), 9);
}

TEST_F(BaseAdsManagerTest, ADestroyedFacadeNoLongerHearsUpdatesAndLeavesNoInstance) {
  auto& ads = AddFacade();
  engine::Object::DestroyImmediate(&ads.gameObject());
  EXPECT_FALSE(BaseAdsManager::INSTANCE);
  Remote({{"INTER_START", "7"}});
  // The update is raised with no facade alive. INTER_START staying at 4 shows that the destroyed
  // one is no longer called, which would otherwise touch a dead object.
  Analytics::RaiseRemoteConfigsUpdated();
  EXPECT_EQ(BaseAdsManager::INTER_START, 4);
}

TEST_F(BaseAdsManagerTest, ASecondProviderRemovesItsOwnObjectAndChangesNothing) {
  auto& first = AddFacade();
  // Installed but not raised, so the first facade does not apply it. If the second provider ran
  // its start-up, INTER_START would turn to 7; the check for 4 below rules that out.
  Remote({{"INTER_START", "7"}});
  // The Ref turns false once the object is destroyed, so it can still be tested after the frame,
  // when a plain reference would dangle.
  engine::Ref<engine::Object> secondObject = &engine::Object::Create("Ads (2)");
  auto& second = secondObject->AddComponent<OtherProvider>();
  // The second provider is turned away in two steps: it is inactive as soon as AddComponent
  // returns, without having started its SDK, and its object is gone after the next frame.
  EXPECT_EQ(second.initCalls, 0);
  EXPECT_FALSE(secondObject->activeSelf());
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &first);
  EXPECT_EQ(BaseAdsManager::INTER_START, 4);
  Frame();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &first);
}

TEST_F(BaseAdsManagerTest, TheStandInServesUntilAProviderTakesOverAndAgainWhenItGoes) {
  engine::Prefs::SetInt("AdCurrentLevel", 3);
  auto& standIn = BaseAdsManager::EnsureInstance();
  EXPECT_EQ(&BaseAdsManager::EnsureInstance(), &standIn);
  EXPECT_EQ(standIn.gameObject().name(), "BaseAdsManager");
  EXPECT_EQ(standIn.gameObject().scene(), &engine::SceneManager::DontDestroyScene());
  EXPECT_EQ(standIn.CurLevel, 3);
  Frames(60);  // one second of play under the stand-in

  auto& provider = AddFacade("Switcher");
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &provider);
  EXPECT_EQ(provider.initCalls, 1);
  Frame();  // the provider's first frame reads the play time the stand-in left
  EXPECT_NEAR(provider.GameTime, 1.0f + 1.0f / 60, 1e-3);
  const float standInTime = standIn.GameTime;
  provider.SetCurrentLevel(8);
  Frames(30);
  EXPECT_EQ(standIn.GameTime, standInTime);  // dormant

  engine::Object::Destroy(&provider.gameObject());
  Frame();
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &standIn);
  EXPECT_EQ(standIn.CurLevel, 8);
  EXPECT_NEAR(standIn.GameTime, 1.0f + 32.0f / 60, 1e-3);  // the provider's last frame included

  auto& next = AddFacade<OtherProvider>("Switcher");  // the next provider takes over again
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &next);
  engine::Object::DestroyImmediate(&next.gameObject());
  engine::Object::DestroyImmediate(&standIn.gameObject());
  EXPECT_FALSE(BaseAdsManager::INSTANCE);
}

TEST_F(BaseAdsManagerTest, AProviderBeforeTheStandInsFirstFrameKeepsTheStoredPlayTime) {
  engine::Prefs::SetFloat("GameTime", 50);
  BaseAdsManager::EnsureInstance();
  auto& provider = AddFacade();
  Frame();
  EXPECT_NEAR(provider.GameTime, 50 + 1.0f / 60, 1e-3);
}

TEST_F(BaseAdsManagerTest, ASecondStandInRemovesItselfAndAStandInAfterAProviderWaits) {
  auto& provider = AddFacade();
  engine::Ref<BaseAdsManager> late = &engine::Object::Create("Late").AddComponent<BaseAdsManager>();
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &provider);
  ASSERT_TRUE(late);
  EXPECT_TRUE(late->gameObject().activeSelf());

  engine::Ref<engine::Object> extra = &engine::Object::Create("Extra");
  extra->AddComponent<BaseAdsManager>();
  Frame();
  EXPECT_FALSE(extra);
  ASSERT_TRUE(late);

  engine::Object::DestroyImmediate(&provider.gameObject());
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), late.Get());
}

TEST_F(BaseAdsManagerTest, PlayTimeCountsGameTimeFromTheStoredValueAndStopsAtTimeScaleZero) {
  engine::Prefs::SetFloat("GameTime", 100);
  // Set before the first frame, which records it as originTimeScale. Play time then grows by
  // scaled time: 0.5/60 s for that frame.
  engine::Time::SetTimeScale(0.5f);
  auto& ads = AddFacade();
  Frame();
  EXPECT_EQ(ads.originTimeScale, 0.5f);
  EXPECT_NEAR(ads.GameTime, 100 + 0.5f / 60, 1e-4);  // the first frame reads, then counts

  engine::Time::SetTimeScale(0);
  const float held = ads.GameTime;
  Frames(120);
  // Exact equality is right here, as each frame adds a game-time step of zero.
  EXPECT_EQ(ads.GameTime, held);

  engine::Time::SetTimeScale(1);
  Frames(60);
  EXPECT_NEAR(ads.GameTime, held + 1, 1e-3);

  engine::LogCapture log;
  // Pause writes the play time to the preferences and logs the figure.
  ads.Pause();
  EXPECT_EQ(engine::Prefs::GetFloat("GameTime"), ads.GameTime);
  EXPECT_TRUE(log.Contains(fmt::format("{}", ads.GameTime)));
}

TEST_F(BaseAdsManagerTest, ANewRequestReplacesThePendingOneAndThePaymentRunsAtTheNextFrame) {
  auto& ads = AddFacade();
  EXPECT_EQ(BaseAdsManager::GetGAPlacementByRewardType(), "Null");
  std::vector<std::string> paid;
  ads.ShowRewardAds(RewardType::Test, [&] { paid.push_back("first"); });
  EXPECT_EQ(BaseAdsManager::GetGAPlacementByRewardType(), "Test");
  // There is one pending slot. Both calls reach the provider, so shows is 2, but the second
  // replaces the first callback, which is then lost without being run.
  ads.ShowRewardAds(RewardType::GetMoney, [&] { paid.push_back("second"); });
  EXPECT_EQ(ads.shows, 2);
  EXPECT_EQ(BaseAdsManager::GetGAPlacementByRewardType(), "GetMoney");

  ads.Pay();
  ads.Pay();  // a second reward event for the same request finds no request
  EXPECT_TRUE(paid.empty());
  Frame();
  EXPECT_EQ(paid, (std::vector<std::string>{"second"}));
  EXPECT_EQ(BaseAdsManager::GetGAPlacementByRewardType(), "Null");
  // Further frames drain an empty queue, so the reward stays paid once.
  Frames(2);
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(BaseAdsManagerTest, SetCurrentLevelStoresTheLevel) {
  auto& ads = AddFacade();
  ads.SetCurrentLevel(12);
  EXPECT_EQ(ads.CurLevel, 12);
  EXPECT_EQ(engine::Prefs::GetInt("AdCurrentLevel"), 12);
}

TEST_F(BaseAdsManagerTest, StopAndResetTimeHoldAndReleaseTheGameAndItsSound) {
  // The first frame records 0.75 as the scale to go back to. The later change to 1 is there to
  // prove that ResetTime uses the recorded scale and not the one in force when StopTime was
  // called.
  engine::Time::SetTimeScale(0.75f);
  auto& ads = AddFacade();
  Frame();
  engine::Time::SetTimeScale(1);
  ads.StopTime();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(engine::AudioListener::pause());
  ads.ResetTime();
  EXPECT_EQ(engine::Time::timeScale(), 0.75f);  // the first frame's scale, not the one before
  EXPECT_FALSE(engine::AudioListener::pause());
  // True has the same effect as StopTime and false the same as ResetTime, for both the time scale
  // and the sound.
  ads.OnApplicationPauseOnAds(true);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(engine::AudioListener::pause());
  ads.OnApplicationPauseOnAds(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.75f);
  EXPECT_FALSE(engine::AudioListener::pause());
}

TEST(RewardTypeTest, NamesAreThePlacements) {
  const std::pair<RewardType, const char*> names[] = {
      {RewardType::Null, "Null"},
      {RewardType::GetMoney, "GetMoney"},
      {RewardType::DoubleMoney, "DoubleMoney"},
      {RewardType::Upgrade, "Upgrade"},
      {RewardType::GetSkin, "GetSkin"},
      {RewardType::Revive, "Revive"},
      {RewardType::SkinProgress, "SkinProgress"},
      {RewardType::Test, "Test"},
  };
  for (auto [type, name] : names) EXPECT_EQ(BaseAdsManager::RewardTypeName(type), name);
  // With the eight names numbered from 0, Test is 7. Adding or removing a type ahead of it shifts
  // this number and fails here, a reminder to bring the table into line.
  EXPECT_EQ(static_cast<int>(RewardType::Test), 7);
}

}  // namespace
}  // namespace services::test
