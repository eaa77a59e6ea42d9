/*
 * Forwards every static call to one shared PrefsStore, which holds the values, the lock and the
 * database connection.
 */
#include "engine/storage/Prefs.h"

#include <filesystem>

namespace engine {

PrefsStore& Prefs::Store() {
  // Built on first use; its destructor flushes nothing, so held-back changes need Close before
  // exit.
  static PrefsStore store;
  return store;
}

bool Prefs::Open(const std::string& dataDir, PrefsStore::Fallback fallback) {
  return OpenFile((std::filesystem::path(dataDir) / kFileName).string(), fallback);
}

bool Prefs::OpenFile(const std::string& path, PrefsStore::Fallback fallback) {
  // Opening again discards held-back changes, so Close comes first.
  return Store().Open(path, fallback);
}
bool Prefs::Close() { return Store().Close(); }
bool Prefs::IsPersistent() { return Store().persistent(); }

int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
// Types are not converted: after SetInt of 3, a GetFloat with default 1.5 returns 1.5.
float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
// A failed commit's false is dropped here; the value still reads back and is retried at the next
// write or Save.
void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
void Prefs::Save() { Store().Save(); }

}  // namespace engine
