/*
 * Creation, application quit and destruction drive this code through one registered instance.
 * Awake claims the registration, loads settings if none were passed in, and runs InitSDK, which
 * hands the credentials to a Java class through its static fields and then sends the start
 * message. A message is built by static calls on that same class: opened with the shared fields,
 * given its own fields, then posted and completed. GameStart and GameQuit both read the pack name
 * InitSDK stored, and GameQuit also its start time.
 */
#include "services/analytics/WendGAManager.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "platform/java/JavaClass.h"
#include "platform/java/android/GamePlayer.h"

namespace services {
namespace {

using platform::java::JavaClass;
using platform::java::JavaObject;

// Every message starts with the same fields.
void OpenMessage(const JavaClass& sdk, const std::string& packName, const std::string& deviceCategory) {
  sdk.CallStatic("CreateMsg");
  sdk.CallStatic("SetMsg", "game_id", "");
  sdk.CallStatic("SetMsg", "pack_name", packName);
  sdk.CallStatic("SetMsg", "gaid", "");
  sdk.CallStatic("SetMsg", "device_category", deviceCategory);
}

// Ends the message OpenMessage began. No call carries a message handle, so one message must be
// posted and completed before the next is opened.
void PostMessage(const JavaClass& sdk, const char* code, const char* subCode) {
  sdk.CallStatic("PostMsg", code, subCode);
  sdk.CallStatic("CompleteMsg");
}

}  // namespace

std::int32_t WendGAManager::UnixTime() {
  // Divided in 64 bits before narrowing: 1700000000123 ms does not fit 32 bits, but the resulting
  // 1700000000 s does.
  const std::int64_t seconds = engine::DateTime::UtcNow().UnixMs() / 1000;  // toward zero
  return static_cast<std::int32_t>(seconds);
}

void WendGAManager::Awake() {
  // Returning before Instance is assigned keeps the first object registered, and the copy never
  // reaches InitSDK.
  if (Instance && Instance.Get() != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  Instance = this;
  if (!settings_) settings_ = WendSettings::Load();
  try {
    InitSDK();
  } catch (const std::exception& e) {
    engine::Log::Error("Wend GA Init Failed: " + Scrubbed(e.what()));
  }
  // Kept only once started: a failed start goes with its scene, and Instance with it.
  if (_isInit) engine::Object::DontDestroyOnLoad(gameObject());
}

void WendGAManager::OnDestroy() {
  // The comparison keeps a destroyed duplicate from clearing the first object's registration.
  if (Instance.Get() == this || !Instance) Instance.Reset();
}

void WendGAManager::OnApplicationQuit() {
  if (Instance.Get() == this) GameQuit();
}

void WendGAManager::InitSDK() {
  if (_isInit) return;
  if (!settings_ || !settings_->Complete())
    throw std::runtime_error("the publisher SDK's application id, key or secret is not configured");
  // Stored before GameStart runs, because OpenMessage puts it into every message.
  packName_ = engine::Application::identifier();
  _startTime = UnixTime();
  const std::string region = engine::SystemInfo::region();
  engine::Log::Info(fmt::format("Game Start Time: {}", _startTime));

  const JavaObject application =
      platform::java::android::GamePlayer::CurrentActivity().Call<JavaObject>("getApplication");
  engine::Log::Info("Wend Application" + (application ? application.ToString() : std::string("null")));

  const JavaClass sdk(kSdkClass);
  // InitWendSDK takes no arguments, so the application, region and credentials are put in place
  // before it is called.
  sdk.SetStatic("appIn", application);
  sdk.CallStatic("SetDefaultRegion", region);
  sdk.SetStatic("AppId", static_cast<long long>(settings_->appId));
  engine::Log::Info(fmt::format("Wend App Id: {}", sdk.GetStatic<long long>("AppId")));
  sdk.SetStatic("AppKey", settings_->appKey);
  sdk.SetStatic("AppSecret", settings_->appSecret);
  sdk.CallStatic("InitWendSDK");

  GameStart();
  // Set last: a failure in any call above, GameStart included, leaves it false, and a later
  // InitSDK call runs the whole start again.
  _isInit = true;
  engine::Log::Info("Wend GA Init Success!");
}

void WendGAManager::GameStart() {
  const JavaClass sdk(kSdkClass);
  OpenMessage(sdk, packName_, GetDeviceCate());
  sdk.CallStatic("SetMsg", "enter_id", "");
  sdk.CallStatic("SetMsgInt", "client_time", UnixTime());
  PostMessage(sdk, "10001", "101");
  engine::Log::Info("========== Game Start Wend");
}

void WendGAManager::GameQuit() {
  // One clock reading serves both fields, so they agree: started at 1000 and quitting at 1600
  // sends 600 online and client time 1600.
  const std::int32_t now = UnixTime();
  const JavaClass sdk(kSdkClass);
  OpenMessage(sdk, packName_, GetDeviceCate());
  sdk.CallStatic("SetMsg", "uin", "");
  sdk.CallStatic("SetMsg", "role_name", "");
  sdk.CallStatic("SetMsg", "role_id", "");
  // Wraps as 32-bit arithmetic does rather than overflowing.
  sdk.CallStatic("SetMsgInt", "allonline_time",
                 static_cast<std::int32_t>(static_cast<std::int64_t>(now) - _startTime));
  sdk.CallStatic("SetMsgInt", "client_time", now);
  PostMessage(sdk, "60001", "601");
  engine::Log::Info("========== Game Quit Wend");
}

std::string WendGAManager::GetDeviceCate() const {
  if (engine::SystemInfo::deviceType() != engine::DeviceType::Handheld) return "pc";
  return engine::SystemInfo::deviceModel().starts_with("iPad") ? "tablet" : "phone";
}

std::string WendGAManager::Scrubbed(std::string text) const {
  if (!settings_) return text;
  // The secret goes first in case it contains the key: with key "12" and secret "ab12cd", masking
  // the key first would leave "ab***cd", which the search for the secret no longer finds.
  for (const std::string* secret : {&settings_->appSecret, &settings_->appKey}) {
    // An empty search text matches at every position, so the loop below would insert masks without
    // end.
    if (secret->empty()) continue;
    // Searching on from at + 3 steps over the mask just written, so a value that itself occurs in
    // "***" cannot match it again.
    for (auto at = text.find(*secret); at != std::string::npos; at = text.find(*secret, at + 3))
      text.replace(at, secret->size(), "***");
  }
  return text;
}

}  // namespace services
