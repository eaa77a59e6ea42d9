#pragma once
// The game's preferences: one PrefsStore behind static calls. Until Open it holds its values in
// memory only. Prefs::Open(dataDir) uses the database file <dataDir>/prefs.sqlite3 (see
// PrefsStore.h for how values are kept and what happens to a damaged file).
#include <string>
#include <string_view>

#include "engine/storage/PrefsStore.h"

namespace engine {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens <dataDir>/prefs.sqlite3. False when they cannot be kept there (see PrefsStore::Open).
  static bool Open(const std::string& dataDir, PrefsStore::Fallback fallback = PrefsStore::Fallback::Memory);
  static bool OpenFile(const std::string& path, PrefsStore::Fallback fallback = PrefsStore::Fallback::Memory);
  // Back to empty, in memory; false when changes could not reach the file (logged).
  static bool Close();
  static bool IsPersistent();
  static PrefsStore& Store();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every Set is already committed, or held back and tried again here (without waiting for a
  // lock); the checkpoint worker then folds the log into the database file.
  static void Save();
};

}  // namespace engine
