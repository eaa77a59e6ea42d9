#include "services/startup/HtmlUtils.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"

namespace services {

namespace {

bool PlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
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
  auto bytes = engine::FileIO::ReadAllBytes(source);
  if (!bytes) {
    engine::Log::Error("读取 HTML 失败: " + bytes.error());
    return std::nullopt;
  }
  engine::Log::Debug("Read Over：" + source);
  if (auto written = engine::FileIO::WriteAllBytes(destination, *bytes); !written) {
    engine::Log::Error("读取 HTML 失败: " + written.error());
    return std::nullopt;
  }
  engine::Log::Debug("Write Over ：" + destination);
  return destination;
}

}  // namespace services
