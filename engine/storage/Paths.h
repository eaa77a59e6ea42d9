#pragma once
// Where the program keeps its data and finds its assets.
//
// persistentDataPath: the data directory (preferences database, logs, copied documents). The
// program sets it from --data-dir, else DefaultDataDir(). Until then it is DefaultDataDir().
// Asset root: "assets" relative to the working directory unless the program or a test sets it;
// resources are under <root>/Resources, streaming assets under <root>/StreamingAssets.
#include <string>

namespace engine {

class Paths {
 public:
  static std::string persistentDataPath();
  static std::string streamingAssetsPath();
  static std::string resourcesPath();

  // $XDG_DATA_HOME/wordwheel when that is set to an absolute path, else ~/.local/share/wordwheel.
  static std::string DefaultDataDir();

  // Uses `dir` (DefaultDataDir() when empty) as the data directory and creates it if missing
  // (private to the user, 0700).
  // When it cannot be created or written, logs one error saying so and returns false; the path is
  // still set, so whatever opens files there fails on its own terms (the preferences fall back to
  // memory).
  static bool InitPersistentDataPath(const std::string& dir = "");

  // Plain setters (tests, the program). No directory is created.
  static void SetPersistentDataPath(std::string dir);
  static void SetAssetRoot(const std::string& root);  // sets both asset paths below
  static void SetResourcesPath(std::string dir);
  static void SetStreamingAssetsPath(std::string dir);
};

}  // namespace engine
