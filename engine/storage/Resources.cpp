/*
 * Turns asset names into files under the resources folder and reads them, trying a list of
 * extensions in order. Both lookups, ResolvePath and Read, first pass the name through the safety
 * check, then append each extension to one base path. Read feeds LoadText and the typed Load,
 * which goes on to Parse and, on a shape mismatch, Fail. Absent or refused names give nullopt,
 * while bad JSON throws ResourceError. The set of names already reported is shared by all callers.
 */
#include "engine/storage/Resources.h"

#include <sys/stat.h>

#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

// One line per bad or missing name is enough; a loader asked every frame must not flood the log.
bool FirstReport(const std::string& what) {
  // Guards the set, which lives for the whole process and gains one entry per distinct report.
  static std::mutex mutex;
  static std::set<std::string> seen;
  std::lock_guard lock(mutex);
  return seen.insert(what).second;
}

bool IsRegularFile(const std::string& path) {
  // A directory that happens to be called <name>.png fails S_ISREG, so the search moves on to the
  // next extension.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ExtensionList(std::span<const std::string_view> extensions) {
  std::string out;
  for (auto ext : extensions) {
    if (!out.empty()) out += ", ";
    out += ext;
  }
  return out;
}

// <resources>/<name>, joined as text: lookups run per asset, and a path object per name costs more
// than the open it leads to.
std::string BasePath(std::string_view name) {
  std::string base = Paths::resourcesPath();
  if (!base.empty() && base.back() != '/') base.push_back('/');
  base.append(name);
  return base;
}

// False, with one error line per name, for a name that could leave the resources folder.
bool CheckSafe(std::string_view name) {
  if (Resources::IsSafeName(name)) return true;
  // The prefix keeps this report apart from a "missing:" one for the same name.
  if (FirstReport("unsafe:" + Paths::resourcesPath() + "/" + std::string(name)))
    Log::Errorf(
        "Refused the resource name '{}': names are relative paths under Resources, with '/' "
        "separators and no '..' part.",
        name);
  return false;
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // A NUL would cut the path short at c_str(), so the file looked up would differ from the name
  // checked.
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    // Whole parts are compared: "a/../b" is refused at its second part, while "a..b" passes.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::ResolvePath(std::string_view name,
                                                  std::span<const std::string_view> extensions) {
  if (!CheckSafe(name)) return std::nullopt;
  const std::string base = BasePath(name);
  for (auto ext : extensions) {
    std::string path = base + std::string(ext);
    if (IsRegularFile(path)) return path;
  }
  return std::nullopt;
}

void Resources::ReportMissing(std::string_view name, std::span<const std::string_view> extensions) {
  std::string root = Paths::resourcesPath();
  // The extensions are not part of the key, so a second loader missing the same name stays quiet.
  if (FirstReport("missing:" + root + "/" + std::string(name)))
    Log::Warningf("Resource '{}' not found: no {} file of that name under {}.", name,
                  ExtensionList(extensions), root);
}

std::optional<Resources::Text> Resources::Read(std::string_view name) {
  if (!CheckSafe(name)) return std::nullopt;
  // Each name is opened directly: a missing one costs a failed open, a found one a single read.
  const std::string base = BasePath(name);
  for (auto ext : kTextExtensions) {
    std::string path = base + std::string(ext);
    auto content = FileIO::ReadAllText(path);
    if (!content) {
      // Only absence moves on to the next extension; another failure ends the search, so an
      // unreadable .json is not masked by a .txt.
      if (content.notFound()) continue;
      Log::Errorf("Resource '{}' cannot be read: {}.", name, content.error());
      return std::nullopt;
    }
    Text text{std::move(path), std::move(content).value()};
    if (text.content.starts_with("\xEF\xBB\xBF")) text.content.erase(0, 3);
    return text;
  }
  ReportMissing(name, kTextExtensions);
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto text = Read(name);
  if (!text) return std::nullopt;
  // A member of a local is not moved implicitly; without std::move the whole text would be copied.
  return std::move(text->content);
}

nlohmann::json Resources::Parse(std::string_view name, const Text& text) {
  try {
    return nlohmann::json::parse(text.content);
  } catch (const nlohmann::json::parse_error& e) {
    // The key stays empty because a syntax error belongs to the file, not to one field.
    throw ResourceError(std::string(name), "",
                        fmt::format("Resource '{}' ({}) is not valid JSON: {}", name, text.path,
                                    json_detail::Clean(e.what())));
  }
}

void Resources::Fail(std::string_view name, const Text& text, const JsonError& error) {
  std::string where = error.path().empty() ? std::string("the top level") : "key '" + error.path() + "'";
  throw ResourceError(std::string(name), error.path(),
                      fmt::format("Resource '{}' ({}) has the wrong shape at {}: {}", name, text.path, where,
                                  error.detail()));
}

}  // namespace engine
