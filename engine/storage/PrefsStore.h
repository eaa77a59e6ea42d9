#pragma once
// The preferences: typed values under string keys, in one SQLite database.
//
// Every Set is one committed statement (write-through); reads come from a cache of all keys
// loaded at open. A Set of the value already held commits nothing. While a group is open
// (PrefsTransaction) the Sets are held and committed together, in one transaction, when the
// outermost group ends: a step that moves value leaves the file as it was before or after it. The journal is WAL with synchronous=NORMAL: a commit has been written to the
// WAL file before Set returns, so it survives the process being killed at any moment (SIGKILL,
// crash). Only a power loss or OS crash can drop the last few commits; FULL would cover that
// too at the cost of an fsync per write. Save() checkpoints the WAL into the database file;
// during play a worker thread does it (PrefsCheckpointer), so no write pays for a checkpoint.
//
// No write or Save waits for another program's lock: when another program holds the database,
// or the disk refuses a write, the change stays in the cache and is held back; the next write,
// Save and Close try the held-back changes again (only Close, at the end of the run, waits a
// bounded time for a lock). A write that meets the checkpoint worker's own short commit waits it
// out, so it still commits. The first failure of
// a run of failures is logged once; a later success that puts the held-back changes on disk says
// so, and Close says how many are lost when they never got there. Open waits a bounded time for
// a lock held by someone else.
//
// Table prefs(key TEXT PRIMARY KEY, type INTEGER, value): type 1 int (INTEGER), 2 float (REAL,
// NULL for NaN), 3 string (TEXT, UTF-8). A read with another type than written gives the default
// (logged once per key); rows of no kind the store knows are skipped at open, named in one line.
//
// A file that is not a database, fails the quick integrity check or has another layout is moved
// aside to <file>.corrupt-<yyyymmdd-hhmmss> (its -wal too) with one error line, and a fresh
// database is created. When the file cannot be opened or written at all, Open returns false; with
// Fallback::Memory the store then keeps its values in memory only and says so once, with
// Fallback::None it logs nothing and the caller reports error(). A path is always a file name,
// never a SQLite URI.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
  // Tries the held-back changes once more (waiting out a lock for the lock wait), checkpoints and
  // closes; the store is then empty and in memory. False when changes were lost (logged, one line).
  bool Close();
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
  // Tries the held-back changes again, without waiting for a lock, and has the worker fold the log
  // into the database file. True when in memory or when every change is on disk (inside a group:
  // when no write is failing; the group's end commits it).
  bool Save();

  // Groups: between BeginGroup and the matching EndGroup every change is held, then all are
  // committed in one transaction by the outermost EndGroup. Use PrefsTransaction.
  void BeginGroup();
  void EndGroup();
  // Runs after every commit that reached the file, under the store's lock (it must not call the
  // store): tests look at what a stop at that moment would leave.
  void SetCommitObserver(std::function<void()> observer);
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
  // SQLite's code; `reason` gets the failure's own message (read before any rollback).
  int Commit(std::string& reason);
  static int OnBusy(void* self, int tries);
  // Flushes and checkpoints with the bounded lock wait; for Save and Close.
  bool FlushAndCheckpoint();
  bool Report(bool ok);
  template <class T>
  T Get(std::string_view key, T defaultValue) const;
  template <class T>
  void ReportWrongType(std::string_view key, const Value& held, const T& defaultValue) const;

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
  std::string reason_;  // SQLite's word on the last failed commit
  bool writeFailing_ = false;
  int groupDepth_ = 0;
  // Close waits for a lock until then; otherwise a write waits only for the worker's own commit.
  std::optional<std::chrono::steady_clock::time_point> waitUntil_;
  std::set<std::string, std::less<>> unreadable_;       // rows skipped at open: a deletion still goes through
  mutable std::set<std::string, std::less<>> wrongType_;  // keys whose wrong-type read was logged
  std::function<void()> commitObserver_;
};

}  // namespace engine
