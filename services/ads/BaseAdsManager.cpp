#include "services/ads/BaseAdsManager.h"

#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/TavuAdsBase.h"
#include "services/ads/ThreadedCallback.h"

namespace services {

namespace {

using platform::analytics::Analytics;

// The float static as the whole number the default text carries: truncated toward zero.
std::string WholeText(float value) {
  // 30.9 becomes "30"; -0.4 becomes -0, which compares equal to 0 and is replaced by it.
  double whole = std::trunc(static_cast<double>(value));
  if (whole == 0) whole = 0;  // no "-0"
  return fmt::format("{:.0f}", whole);
}

// A remote text quoted for a log line, cut short and without control characters.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
  // would turn into question marks.
  for (char c : text.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  return out + (text.size() > 40 ? "...\"" : "\"");
}

void OverrideFloat(const char* key, float& value) {
  const std::string text = Analytics::GetRemoteConfigsValueAsString(key, WholeText(value));
  // NaN fails the comparison with 0, so it is refused just like "-5" or text that is no number.
  if (auto parsed = engine::ParseFloat(text); parsed && *parsed >= 0)
    value = *parsed;
  else
    engine::Log::Warningf("Remote config {} is {}, not a number of 0 or more; it stays {}.", key,
                          Quoted(text), value);
}

void OverrideInt(const char* key, int& value) {
  const std::string text = Analytics::GetRemoteConfigsValueAsString(key, std::to_string(value));
  if (auto parsed = engine::ParseInteger(text); parsed && *parsed >= 0)
    value = *parsed;
  else
    engine::Log::Warningf("Remote config {} is {}, not a whole number of 0 or more; it stays {}.", key,
                          Quoted(text), value);
}

}  // namespace

// typeid reads the dynamic type, so a derived class counts as a provider even if it overrides
// nothing. Inside this class's constructor or destructor it would name BaseAdsManager for a
// provider too.
bool BaseAdsManager::IsStandIn() const { return typeid(*this) == typeid(BaseAdsManager); }

std::string_view BaseAdsManager::RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::Null:
      return "Null";
    case RewardType::GetMoney:
      return "GetMoney";
    case RewardType::DoubleMoney:
      return "DoubleMoney";
    case RewardType::Upgrade:
      return "Upgrade";
    case RewardType::GetSkin:
      return "GetSkin";
    case RewardType::Revive:
      return "Revive";
    case RewardType::SkinProgress:
      return "SkinProgress";
    case RewardType::Test:
      return "Test";
  }
  return "Null";
}

void BaseAdsManager::Awake() { RunCreation(); }

// Settles who holds INSTANCE before anything else: an early return leaves the pacing statics, the
// remote subscription and the SDK untouched.
void BaseAdsManager::RunCreation() {
  BaseAdsManager* current = INSTANCE.Get();
  if (IsStandIn()) {
    if (BaseAdsManager* other = standIn_.Get(); other && other != this) {
      gameObject().SetActive(false);
      engine::Object::Destroy(&gameObject());
      return;
    }
    standIn_ = this;
    if (current && current != this) {
      // A provider already serves; wait on a kept object in case it goes.
      engine::Object::DontDestroyOnLoad(gameObject());
      return;
    }
  } else if (current && current != this && !current->IsStandIn()) {
    // Another live provider is the facade.
    gameObject().SetActive(false);
    engine::Object::Destroy(&gameObject());
    return;
  }
  if (current == this) return;

  if (current) {
    // The stand-in yields: its play time goes to the provider through "GameTime".
    current->UnsubscribeRemoteConfigs();
    // Until the flag is set, GameTime does not include the stored total, and writing it would wipe
    // that total.
    if (current->gameTimeLoaded_) engine::Prefs::SetFloat(kGameTimeKey, current->GameTime);
  }
  INSTANCE = this;
  engine::Application::SetTargetFrameRate(60);

  // Asset values go first and remote values after them; the other way round, these assignments
  // would undo the remote overrides.
  AdsInfoSetting = Tavu::TavuAdsBase::Setting();
  INTER_ADS = AdsInfoSetting->interstitialAdsCd;
  FORCE_ADS = AdsInfoSetting->forceAdsCd;
  FRESHMAN_INIER = AdsInfoSetting->freshmanInterAdsCd;
  INTER_START = AdsInfoSetting->interstitialAdsStartLevel;
  BANNER_START = AdsInfoSetting->bannerAdsStartLevel;
  APPOPEN_START = AdsInfoSetting->appOpenAdsStartLevel;
  INTER_SECOND = AdsInfoSetting->interstitialAdsSecondLevel;

  CurLevel = engine::Prefs::GetInt(kAdCurrentLevelKey, 0);

  Analytics::Initialize();
  SubscribeRemoteConfigs();
  // Applied once by hand as well, so that InitSDK does not depend on an update notice having
  // arrived.
  MyOnRemoteConfigsUpdateFunction();

  InitSDK();

  engine::Object::DontDestroyOnLoad(gameObject());
  engine::Log::Info("Base Ads Manager Init Success!");
}

void BaseAdsManager::Start() {
  // ResetTime restores this first-frame scale, not the scale in force just before StopTime.
  originTimeScale = engine::Time::timeScale();
  GameTime = engine::Prefs::GetFloat(kGameTimeKey, 0.0f);
  gameTimeLoaded_ = true;
}

void BaseAdsManager::Update() {
  if (!IsActiveFacade()) return;  // a dormant stand-in
  GameTime += engine::Time::deltaTime();
  ThreadedCallback::ImplementRewardCallBack();
}

void BaseAdsManager::OnDestroy() {
  UnsubscribeRemoteConfigs();
  if (standIn_.Get() == this) standIn_.Reset();
  if (INSTANCE.Get() != this) return;
  INSTANCE.Reset();
  BaseAdsManager* standIn = standIn_.Get();
  if (standIn && !standIn->gameObject().destroyed()) {
    INSTANCE = standIn;
    standIn->TakeOverFrom(this);
  }
}

// Creation is not repeated: the pacing statics belong to the class and keep their current values,
// so only the instance's own state and the listener are restored.
void BaseAdsManager::TakeOverFrom(const BaseAdsManager* leaving) {
  // A provider gone before its first frame never read the stored play time.
  GameTime = leaving->gameTimeLoaded_ ? leaving->GameTime : engine::Prefs::GetFloat(kGameTimeKey, 0.0f);
  gameTimeLoaded_ = true;
  CurLevel = engine::Prefs::GetInt(kAdCurrentLevelKey, 0);
  if (!AdsInfoSetting) AdsInfoSetting = Tavu::TavuAdsBase::Setting();
  SubscribeRemoteConfigs();
}

void BaseAdsManager::SubscribeRemoteConfigs() {
  if (remoteListener_.connected()) return;
  remoteListener_ = Analytics::AddRemoteConfigsListener([] { MyOnRemoteConfigsUpdateFunction(); });
}

void BaseAdsManager::UnsubscribeRemoteConfigs() { remoteListener_.Disconnect(); }

void BaseAdsManager::MyOnRemoteConfigsUpdateFunction() {
  OverrideFloat("INTER_ADS", INTER_ADS);
  OverrideFloat("BANNER_ADS", BANNER_ADS);
  OverrideFloat("FRESHMAN_INIER", FRESHMAN_INIER);
  OverrideInt("INTER_START", INTER_START);
  OverrideInt("BANNER_START", BANNER_START);
  OverrideInt("APPOPEN_START", APPOPEN_START);
  OverrideInt("INTER_SECOND", INTER_SECOND);
}

// The request is stored before the provider is asked, because its events read it. The lock ends
// first: a provider that took the request inside PlayerRewardAds would otherwise lock the same
// std::mutex twice on one thread.
void BaseAdsManager::ShowRewardAds(RewardType type, Callback callback) {
  {
    std::lock_guard lock(rewardMutex_);
    rewardCallback = std::move(callback);
    rewardType = type;
  }
  PlayerRewardAds();
}

BaseAdsManager::PendingReward BaseAdsManager::TakePendingReward() {
  std::lock_guard lock(rewardMutex_);
  PendingReward taken{rewardType.exchange(RewardType::Null), std::move(rewardCallback)};
  // A moved-from std::function is valid but unspecified, so it is emptied explicitly.
  rewardCallback = nullptr;
  return taken;
}

BaseAdsManager::Callback BaseAdsManager::TakeRewardCallback() {
  std::lock_guard lock(rewardMutex_);
  // The check and the exchange share the lock, so of two racing reports one gets the callback and
  // the other an empty one.
  if (rewardType.load() == RewardType::Null) return nullptr;
  return std::exchange(rewardCallback, nullptr);
}

void BaseAdsManager::SetCurrentLevel(int level) {
  CurLevel = level;
  engine::Prefs::SetInt(kAdCurrentLevelKey, level);
}

std::string BaseAdsManager::GetGAPlacementByRewardType() {
  return std::string(RewardTypeName(rewardType.load()));
}

void BaseAdsManager::Pause() {
  engine::Log::Info(fmt::format("{}", GameTime));
  engine::Prefs::SetFloat(kGameTimeKey, GameTime);
}

void BaseAdsManager::StopTime() {
  engine::Time::SetTimeScale(0);
  engine::AudioListener::SetPause(true);
}

void BaseAdsManager::ResetTime() {
  engine::Time::SetTimeScale(originTimeScale);
  engine::AudioListener::SetPause(false);
}

void BaseAdsManager::OnApplicationPauseOnAds(bool pause) {
  if (pause)
    StopTime();
  else
    ResetTime();
}

BaseAdsManager& BaseAdsManager::EnsureInstance() {
  if (BaseAdsManager* current = INSTANCE.Get()) return *current;
  return engine::Object::Create("BaseAdsManager").AddComponent<BaseAdsManager>();
}

void BaseAdsManager::ResetClassDefaults() {
  INSTANCE.Reset();
  standIn_.Reset();
  INTER_ADS = 30;
  BANNER_ADS = 60;
  AFK_ADS = 20;
  FORCE_ADS = 60;
  FRESHMAN_INIER = 90;
  INTER_START = 0;
  BANNER_START = 0;
  APPOPEN_START = 0;
  INTER_SECOND = 0;
  std::lock_guard lock(rewardMutex_);
  rewardType = RewardType::Null;
}

}  // namespace services
