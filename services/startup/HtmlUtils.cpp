#include "services/startup/HtmlUtils.h"

#include <filesystem>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "engine/storage/WebRequest.h"

namespace services {

namespace {

bool PlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Inside the Android package the packaged file is no plain file: a web request reads it, waited
// for in place (this runs once per missing copy, at start). Anything but a whole answer counts as
// failed, a partial one included: half a document must never become the copy.
std::optional<std::vector<std::uint8_t>> ReadPackaged(const std::string& source) {
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    engine::WebRequest request = engine::WebRequest::Get(source);
    request.SendWebRequest();
    while (!request.isDone()) std::this_thread::yield();
    if (request.result() != engine::WebRequest::Result::Success) {
      engine::Log::Error("读取 HTML 失败: " + request.error());
      return std::nullopt;
    }
    return request.data();
  }
  auto bytes = engine::FileIO::ReadAllBytes(source);
  if (!bytes) {
    engine::Log::Error("读取 HTML 失败: " + bytes.error());
    return std::nullopt;
  }
  return std::move(bytes).value();
}

}  // namespace

std::optional<std::string> HtmlUtils::CopyHtmlToPersistent(const std::string& htmlFileName) {
  if (!PlainFileName(htmlFileName)) {
    engine::Log::Errorf("读取 HTML 失败: not a file name: \"{}\"", htmlFileName.substr(0, 200));
    return std::nullopt;
  }
  std::string destination =
      (std::filesystem::path(engine::Paths::persistentDataPath()) / htmlFileName).string();
  engine::Log::Debug("读取 HTML : " + destination);
  if (engine::FileIO::Exists(destination)) return destination;

  engine::Log::Debug("不存在HTML");
  std::string source = (std::filesystem::path(engine::Paths::streamingAssetsPath()) / htmlFileName).string();
  auto bytes = ReadPackaged(source);
  if (!bytes) return std::nullopt;
  engine::Log::Debug("Read Over：" + source);
  if (auto written = engine::FileIO::WriteAllBytes(destination, *bytes); !written) {
    engine::Log::Error("读取 HTML 失败: " + written.error());
    return std::nullopt;
  }
  engine::Log::Debug("Write Over ：" + destination);
  return destination;
}

}  // namespace services
