/*
 * Copies the policy documents and shows one on request. CheckPolicyFile has to have made the copy
 * beforehand, because OpenHtml creates nothing and only logs when it is absent. On Android the
 * copy goes out through a Java intent, elsewhere through OpenDocument.
 */
#include "services/startup/PrivacyPolicy.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "platform/java/android/FileProvider.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/java/android/Intent.h"
#include "services/startup/HtmlUtils.h"

namespace services {

namespace {

// The copy goes to the device's viewer as a content URI of the game's file provider.
void OpenWithViewIntent(const std::string& path) {
  namespace java = platform::java;
  using java::android::Intent;
  java::JavaObject activity = java::JavaClass(java::android::GamePlayer::kClassName)
                                  .GetStatic<java::JavaObject>(java::android::GamePlayer::kCurrentActivity);
  // Must match the authority the provider is declared with in the manifest, or getUriForFile
  // throws.
  const std::string authority =
      activity.Call<std::string>("getPackageName") + java::android::FileProvider::kAuthoritySuffix;
  java::JavaObject file("java.io.File", path);
  auto uri = java::JavaClass(java::android::FileProvider::kClassName)
                 .CallStatic<java::JavaObject>("getUriForFile", activity, authority, file);
  java::JavaObject intent(Intent::kClassName, Intent::kActionView);
  // Data and type go in together: Android's separate setters each clear the other's value.
  intent.Call<java::JavaObject>("setDataAndType", uri, "text/html");
  // Read only: the viewer has no business changing the player's copy.
  intent.Call<java::JavaObject>("addFlags", Intent::kFlagGrantReadUriPermission);
  activity.Call("startActivity", intent);
}

}  // namespace

void PrivacyPolicy::CheckPolicyFile() {
  // Results are ignored, so a failed first copy does not stop the second.
  HtmlUtils::CopyHtmlToPersistent(kUserPolicy);
  HtmlUtils::CopyHtmlToPersistent(kPrivacyPolicy);
}

bool PrivacyPolicy::IsPolicyDocument(const std::string& fileName) {
  // The match is exact, including case: "user policy.html" is refused.
  return fileName == kUserPolicy || fileName == kPrivacyPolicy;
}

void PrivacyPolicy::OpenHtml(const std::string& fileName) {
  if (!IsPolicyDocument(fileName)) {
    engine::Log::Errorf("HTML 文件不存在: not a policy document: \"{}\"", fileName.substr(0, 200));
    return;
  }
  std::string path = (std::filesystem::path(engine::Paths::persistentDataPath()) / fileName).string();
  // With an empty data directory the path would shrink to the bare file name and be looked up in
  // the working directory.
  if (engine::Paths::persistentDataPath().empty() || !engine::FileIO::Exists(path)) {
    engine::Log::Error("HTML 文件不存在: " + path);
    return;
  }
  if (engine::Application::platform() != engine::RuntimePlatform::Android) {
    // The viewer gets the path alone; nothing grants it more than reading.
    if (!engine::Application::OpenDocument(path)) engine::Log::Error("HTML 文件不存在: " + path);
    return;
  }
  // Either failure ends as a log line and does not reach the caller, such as the link's click
  // handler.
  try {
    OpenWithViewIntent(path);
  } catch (const platform::java::JavaException& e) {
    engine::Log::Errorf("OpenHtml: {} cannot be shown: {}", path, e.what());
  } catch (const platform::java::NullReferenceError& e) {
    engine::Log::Errorf("OpenHtml: {} cannot be shown: {}", path, e.what());
  }
}

}  // namespace services
