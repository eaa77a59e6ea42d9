#include "app/AssetRoot.h"

#include <filesystem>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

// The asset folder relative to the program's folder, from the install layout (../share/wordwheel).
constexpr const char* kFromProgram = WW_ASSETS_FROM_PROGRAM;
// A file every run reads first: its absence means the folder is not (or not all) there.
constexpr const char* kMarker = "Resources/gamedataenglish.json";

}  // namespace

std::string AssetRoot::Find(std::string& error) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "the program cannot tell where it is (/proc/self/exe: " + ec.message() +
            "), so it cannot find its assets";
    return {};
  }
  const fs::path root = (program.parent_path() / kFromProgram).lexically_normal();
  if (fs::is_regular_file(root / kMarker, ec)) return root.string();
  error = "its assets are not in " + root.string() + " (looked for " + kMarker + " there, from the program " +
          program.string() + "); install it with cmake --install, or run it from its build tree";
  return {};
}

}  // namespace app
