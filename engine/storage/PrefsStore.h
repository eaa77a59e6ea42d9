#pragma once
// The preferences: typed values under string keys, in one SQLite database.
//
// Every Set is one committed statement (write-through); reads come from a cache of all keys
// loaded at open. The journal is WAL with synchronous=NORMAL: a commit has been written to the
// WAL file before Set returns, so it survives the process being killed at any moment (SIGKILL,
// crash). Only a power loss or OS crash can drop the last few commits; FULL would cover that
// too at the cost of an fsync per write. Save() checkpoints the WAL into the database file;
// during play a worker thread does it (PrefsCheckpointer), so no write pays for a checkpoint.
//
// No write waits for a lock: when another program holds the database, or the disk refuses a
// write, the change stays in the cache and is held back; the next write, Save and Close try the
// held-back changes again (Save and Close wait a bounded time for a lock). The first failure of
// a run of failures is logged once; a later success that puts the held-back changes on disk says
// so, and Close says how many are lost when they never got there. Open waits a bounded time for
// a lock held by someone else.
//
// Table prefs(key TEXT PRIMARY KEY, type INTEGER, value): type 1 int (INTEGER), 2 float (REAL,
// NULL for NaN), 3 string (TEXT, UTF-8). A read with another type than written gives the default.
//
// A file that is not a database, fails the quick integrity check or has another layout is moved
// aside to <file>.corrupt-<yyyymmdd-hhmmss> (its -wal too) with one error line, and a fresh
// database is created. When the file cannot be opened or written at all, Open returns false; with
// Fallback::Memory the store then keeps its values in memory only and says so once, with
// Fallback::None it logs nothing and the caller reports error(). A path is always a file name,
// never a SQLite URI.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/storage/PrefsCheckpointer.h"

namespace engine {

class PrefsStore {
  friend struct PrefsOpener;

 public:
  PrefsStore();  // in memory until Open
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  enum class Fallback { Memory, None };
  static constexpr std::chrono::milliseconds kDefaultLockWait{2000};

  // Opens (creating if needed) the database at `path` and loads every key. Whatever was held
  // before is dropped. Returns true when the values will be kept on disk; false when they cannot
  // be (error() says why; logged with Fallback::Memory, which then keeps values in memory).
  bool Open(const std::string& path, Fallback fallback = Fallback::Memory);
  // Tries the held-back changes once more, checkpoints and closes; the store is then empty and in
  // memory.
  void Close();
  // How long Open, Save and Close wait for a lock someone else holds.
  void SetLockWait(std::chrono::milliseconds wait);

  bool persistent() const;
  const std::string& path() const { return path_; }
  // Why the last Open fell back to memory, or the last failed write; empty when all is well.
  std::string error() const;
  // Where the last Open moved a corrupt file; empty if it did not.
  std::string movedAsidePath() const;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // Each returns false when the change could not be committed now (it is held in memory and
  // tried again later; the first failure in a row is logged). In memory only, they always succeed.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Tries the held-back changes again and checkpoints the WAL. True when in memory or when every
  // change is on disk (a checkpoint that has to wait loses nothing: the log holds the changes).
  bool Save();
  // Changes held back because the database refused them; 0 when everything is on disk.
  size_t unsaved() const;
  // The checkpoint worker, null in memory or when it could not start (tests).
  const PrefsCheckpointer* checkpointer() const { return checkpointer_.get(); }

 private:
  using Value = std::variant<int, float, std::string>;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Cache = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
  struct Db;

  // A held-back change: a value, or nullopt for a deletion.
  using Pending = std::map<std::string, std::optional<Value>, std::less<>>;

  bool Write(std::string_view key, std::optional<Value> value);
  // Commits the held-back changes, all in one transaction; false (and they stay) when it fails.
  bool Flush(std::string_view what);
  int Commit();
  // Flushes and checkpoints with the bounded lock wait; for Save and Close.
  bool FlushAndCheckpoint();
  bool Report(bool ok);
  template <class T>
  T Get(std::string_view key, T defaultValue) const;

  mutable std::mutex mutex_;
  Cache cache_;
  std::unique_ptr<Db> db_;
  std::unique_ptr<PrefsCheckpointer> checkpointer_;  // destroyed before db_ closes
  Pending pending_;
  bool pendingDeleteAll_ = false;
  std::chrono::milliseconds lockWait_ = kDefaultLockWait;
  std::string path_;
  std::string error_;
  std::string movedAside_;
  bool writeFailing_ = false;
};

}  // namespace engine
