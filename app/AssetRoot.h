#pragma once
// Where the program finds its assets: the folder share/wordwheel beside the folder the program is
// in, so that it runs from any working directory. Installed, that is PREFIX/share/wordwheel beside
// PREFIX/bin/wordwheel; in the build tree, the build links BUILD/share/wordwheel to the source
// tree's assets, beside BUILD/app/wordwheel (and BUILD/tests/..., for the tests that run it).
#include <string>

namespace app {

class AssetRoot {
 public:
  // The asset folder, or empty and in `error` one line saying where it was looked for.
  static std::string Find(std::string& error);
};

}  // namespace app
