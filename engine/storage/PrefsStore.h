#pragma once
// The preferences: typed values under string keys, in one SQLite database.
//
// Every Set is one committed statement (write-through); reads come from a cache of all keys
// loaded at open. The journal is WAL with synchronous=NORMAL: a commit has been written to the
// WAL file before Set returns, so it survives the process being killed at any moment (SIGKILL,
// crash). Only a power loss or OS crash can drop the last few commits; FULL would cover that
// too at the cost of an fsync per write. Save() checkpoints the WAL into the database file.
//
// Table prefs(key TEXT PRIMARY KEY, type INTEGER, value): type 1 int (INTEGER), 2 float (REAL,
// NULL for NaN), 3 string (TEXT, UTF-8). A read with another type than written gives the default.
//
// A file that is not a database, fails the quick integrity check or has another layout is moved
// aside to <file>.corrupt-<yyyymmdd-hhmmss> (its -wal too) with one error line, and a fresh
// database is created. When the file cannot be opened or written at all, the store keeps its
// values in memory only, says so once, and Open returns false.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class PrefsStore {
  friend struct PrefsOpener;

 public:
  PrefsStore();  // in memory until Open
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (creating if needed) the database at `path` and loads every key. Whatever was held
  // before is dropped. Returns true when the values will be kept on disk; false when the store
  // fell back to memory (error() says why, and it was logged).
  bool Open(const std::string& path);
  // Checkpoints and closes; the store is then empty and in memory.
  void Close();

  bool persistent() const;
  const std::string& path() const { return path_; }
  // Why the last Open fell back to memory, or the last failed write; empty when all is well.
  std::string error() const;
  // Where the last Open moved a corrupt file; empty if it did not.
  std::string movedAsidePath() const;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // Each returns false when the database refused the change (it is still held in memory, and
  // the first failure in a row is logged). In memory only, they always succeed.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Forces a WAL checkpoint. True when in memory (nothing to do) or the checkpoint completed.
  bool Save();

 private:
  using Value = std::variant<int, float, std::string>;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Cache = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
  struct Db;

  bool Write(std::string_view key, const Value& value);
  bool Report(bool ok, std::string_view what);
  template <class T>
  T Get(std::string_view key, T defaultValue) const;

  mutable std::mutex mutex_;
  Cache cache_;
  std::unique_ptr<Db> db_;
  std::string path_;
  std::string error_;
  std::string movedAside_;
  bool writeFailing_ = false;
};

}  // namespace engine
