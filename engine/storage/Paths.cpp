#include "engine/storage/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct PathState {
  std::mutex mutex;
  std::optional<std::string> dataDir;  // unset: DefaultDataDir()
  std::string resources = "assets/Resources";
  std::string streamingAssets = "assets/StreamingAssets";
};

// Built on first use, so it is ready even for a caller running during static initialization.
PathState& State() {
  static PathState state;
  return state;
}

// An empty HOME counts as unset and the user database is asked instead; an empty result means
// neither knew a home.
std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

// Like create_directories, but what it makes is the player's alone (0700, as the base directory
// rules ask); a directory that is already there is left as it is.
void MakePrivateDirectories(const std::filesystem::path& path, std::error_code& ec) {
  namespace fs = std::filesystem;
  std::vector<fs::path> missing;
  // Collects missing directories from the target upwards: with only /home/u present, /home/u/a/b
  // yields /home/u/a/b, then /home/u/a.
  for (fs::path p = path; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    // The root is its own parent, so the walk would not end there by itself.
    if (p == p.parent_path()) break;
  }
  // Errors from probing are dropped; mkdir decides.
  ec.clear();
  // Parents first, since mkdir makes a single level.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST covers another process getting there first. A plain file also gives it, which the
    // caller's is_directory check catches.
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      ec = std::error_code(errno, std::generic_category());
      return;
    }
  }
}

}  // namespace

std::string Paths::DefaultDataDir() {
  namespace fs = std::filesystem;
  // Relative values are to be ignored, the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "wordwheel").string();
  std::string home = HomeDir();
  if (home.empty()) return "wordwheel-data";  // no home at all: next to where we run
  return (fs::path(home) / ".local" / "share" / "wordwheel").string();
}

std::string Paths::persistentDataPath() {
  {
    std::lock_guard lock(State().mutex);
    if (State().dataDir) return *State().dataDir;
  }
  return DefaultDataDir();
}

std::string Paths::streamingAssetsPath() {
  std::lock_guard lock(State().mutex);
  return State().streamingAssets;
}

std::string Paths::resourcesPath() {
  std::lock_guard lock(State().mutex);
  return State().resources;
}

bool Paths::InitPersistentDataPath(const std::string& dir) {
  namespace fs = std::filesystem;
  std::string path = dir.empty() ? DefaultDataDir() : dir;
  SetPersistentDataPath(path);
  std::error_code ec;
  MakePrivateDirectories(path, ec);
  if (ec || !fs::is_directory(path, ec)) {
    Log::Errorf(
        "Cannot create the data directory {} ({}); progress will not be kept. "
        "Give a writable directory with --data-dir.",
        path, ec ? ec.message() : "a file of that name is in the way");
    return false;
  }
  if (::access(path.c_str(), W_OK | X_OK) != 0) {
    Log::Errorf(
        "The data directory {} is not writable; progress will not be kept. "
        "Give a writable directory with --data-dir.",
        path);
    return false;
  }
  // A home or data directory reached through a link is common; the files in it refuse links in
  // their own place, and SQLite refuses any link in the path, so keep the path the link leads to.
  if (fs::path real = fs::canonical(path, ec); !ec) SetPersistentDataPath(real.string());
  return true;
}

void Paths::SetPersistentDataPath(std::string dir) {
  std::lock_guard lock(State().mutex);
  State().dataDir = std::move(dir);
}

void Paths::SetAssetRoot(const std::string& root) {
  namespace fs = std::filesystem;
  std::lock_guard lock(State().mutex);
  State().resources = (fs::path(root) / "Resources").string();
  State().streamingAssets = (fs::path(root) / "StreamingAssets").string();
}

void Paths::SetResourcesPath(std::string dir) {
  std::lock_guard lock(State().mutex);
  State().resources = std::move(dir);
}

void Paths::SetStreamingAssetsPath(std::string dir) {
  std::lock_guard lock(State().mutex);
  State().streamingAssets = std::move(dir);
}

}  // namespace engine
