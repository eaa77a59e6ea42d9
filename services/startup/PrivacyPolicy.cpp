#include "services/startup/PrivacyPolicy.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "services/startup/HtmlUtils.h"

namespace services {

void PrivacyPolicy::CheckPolicyFile() {
  HtmlUtils::CopyHtmlToPersistent(kUserPolicy);
  HtmlUtils::CopyHtmlToPersistent(kPrivacyPolicy);
}

void PrivacyPolicy::OpenHtml(const std::string& fileName) {
  if (fileName != kUserPolicy && fileName != kPrivacyPolicy) {
    engine::Log::Errorf("HTML 文件不存在: not a policy document: \"{}\"", fileName.substr(0, 200));
    return;
  }
  std::string path = (std::filesystem::path(engine::Paths::persistentDataPath()) / fileName).string();
  if (engine::Paths::persistentDataPath().empty() || !engine::FileIO::Exists(path)) {
    engine::Log::Error("HTML 文件不存在: " + path);
    return;
  }
  // The viewer gets the path alone; nothing grants it more than reading.
  if (!engine::Application::OpenDocument(path)) engine::Log::Error("HTML 文件不存在: " + path);
}

}  // namespace services
