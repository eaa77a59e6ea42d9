#include "engine/storage/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"

namespace engine {
namespace {

enum ValueType { kInt = 1, kFloat = 2, kString = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite reads a name that starts with "file:" as a URI (this build turns URIs on), so a
// relative data directory named "file:x" would open something else; "./file:x" is plainly a file.
std::string FileName(const std::string& path) {
  if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
  return "./" + path;
}

// SQLite's message plus the system's reason when there is one ("unable to open database file:
// Not a directory").
std::string ErrorText(sqlite3* db, int rc) {
  if (!db) return sqlite3_errstr(rc);
  std::string text = sqlite3_errmsg(db);
  // The connection's message can be stale or reset by then ("not an error"); the code is not.
  if (rc != SQLITE_OK && sqlite3_errcode(db) == SQLITE_OK) text = sqlite3_errstr(rc);
  int sys = sqlite3_system_errno(db);
  if (sys != 0 && (rc & 0xff) != SQLITE_NOTADB && (rc & 0xff) != SQLITE_CORRUPT)
    text += fmt::format(": {}", std::strerror(sys));
  return text;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null data pointer would bind SQL NULL; an empty text must stay an empty text.
  sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

// A key as a log line shows it: control bytes escaped, a long one cut.
std::string Shown(std::string_view key) {
  constexpr size_t kMax = 48;
  std::string out = "\"";
  for (size_t i = 0; i < key.size() && i < kMax; ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\')
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  out += key.size() > kMax ? "\"..." : "\"";
  return out;
}

const char* KindName(int type) {
  switch (type) {
    case kInt: return "a whole number";
    case kFloat: return "a decimal";
    case kString: return "a text";
    default: return "unknown";
  }
}

const char* StorageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER: return "a whole number";
    case SQLITE_FLOAT: return "a decimal";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "bytes";
    default: return "nothing";
  }
}

// What a failed open really means when SQLite only passes on the system's last word.
std::optional<std::string> OpenFailureCause(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  // SQLite's own limit on a file name, its -wal suffix included.
  constexpr size_t kMaxPath = 512;
  if (!ec && full.native().size() + 4 >= kMaxPath)
    return fmt::format("the path is {} bytes long, over the {} bytes SQLite accepts", full.native().size(),
                       kMaxPath - 5);
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
    return "it is a symbolic link, which is not followed";
  return std::nullopt;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

struct PrefsStore::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    sqlite3_finalize(eraseAll);
    sqlite3_close_v2(db);
  }

  // Runs one statement step by step; every result row's first column goes to `rows`.
  int Exec(const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (rows) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int Prepare(const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  }
};

// Everything that opens, checks and loads one database file, away from the store's own state.
struct PrefsOpener {
  using Db = PrefsStore::Db;
  using Cache = PrefsStore::Cache;
  using Value = PrefsStore::Value;
  enum class OpenState { Ok, Corrupt, Failed };
  struct Result {
    OpenState state = OpenState::Failed;
    std::unique_ptr<Db> db;
    Cache cache;
    std::string reason;
    bool busy = false;  // someone else held a lock: worth trying again
    std::vector<std::pair<std::string, std::string>> skipped;  // key, what it holds
  };

  static Result Fail(Result r, OpenState state, std::string reason, int code = SQLITE_ERROR) {
    r.state = state;
    r.reason = std::move(reason);
    r.busy = IsBusy(code);
    return r;
  }

  static int LoadRows(Db& d, Cache& cache, std::vector<std::pair<std::string, std::string>>& skipped) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(d.db, kSelectAll, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
      int type = sqlite3_column_int(stmt, 1);
      int storage = sqlite3_column_type(stmt, 2);
      std::optional<Value> value;
      std::string why;
      if (type == kInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
          value = static_cast<int>(v);
        else
          why = fmt::format("a whole number out of range, {}", v);
      } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        value = static_cast<float>(sqlite3_column_double(stmt, 2));
      } else if (type == kFloat && storage == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
      } else if (type == kString && storage == SQLITE_TEXT) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
      }
      if (value) {
        cache.insert_or_assign(std::move(key), std::move(*value));
        continue;
      }
      if (why.empty())
        why = type == kInt || type == kFloat || type == kString
                  ? fmt::format("{} kept as {}", KindName(type), StorageName(storage))
                  : fmt::format("kind {}", type);
      skipped.emplace_back(std::move(key), std::move(why));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  static Result Open(const std::string& path) {
    Result r;
    r.db = std::make_unique<Db>();
    Db& d = *r.db;
    // Made here first so that it is private to the user: SQLite gives its -wal and -shm files the
    // database file's permissions. Whatever this cannot make, SQLite reports below.
    if (int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    int rc = sqlite3_open_v2(
        path.c_str(), &d.db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
      std::string reason = OpenFailureCause(path).value_or(ErrorText(d.db, rc));
      r.db.reset();
      return Fail(std::move(r), OpenState::Failed, reason);
    }
    sqlite3_extended_result_codes(d.db, 1);
    // A short wait inside each try; Open tries again around it for the whole lock wait.
    sqlite3_busy_timeout(d.db, 100);

    auto failed = [&](int code, std::string_view step) {
      OpenState state = IsCorruption(code) ? OpenState::Corrupt : OpenState::Failed;
      std::string reason = fmt::format("{}: {}", step, ErrorText(d.db, code));
      return Fail(std::move(r), state, reason, code);
    };

    std::vector<std::string> check;
    rc = d.Exec("PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return failed(rc, "integrity check");
    if (check.size() != 1 || check[0] != "ok")
      return Fail(std::move(r), OpenState::Corrupt,
                  fmt::format("integrity check: {}", check.empty() ? "no answer" : check[0]));

    // A table of another layout fails these: the file is not one of ours any more. Checked before
    // anything is written, so a file moved aside is left exactly as it was found.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kUpsert, &d.upsert}, {kDelete, &d.erase}, {kDeleteAll, &d.eraseAll}};
    auto prepare = [&]() -> std::optional<Result> {
      for (auto [sql, stmt] : statements) {
        int code = d.Prepare(sql, stmt);
        // Only a plain SQL error means another layout; a busy or failing disk is no reason to
        // move a good file aside.
        if ((code & 0xff) == SQLITE_ERROR)
          return Fail(std::move(r), OpenState::Corrupt,
                      fmt::format("unexpected layout: {}", ErrorText(d.db, code)));
        if (code != SQLITE_OK) return failed(code, "preparing");
      }
      return std::nullopt;
    };
    std::vector<std::string> tables;
    rc = d.Exec("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &tables);
    if (rc != SQLITE_OK) return failed(rc, "reading the layout");
    if (!tables.empty()) {
      if (auto bad = prepare()) return std::move(*bad);
    }

    // Past this point a failure means the file cannot be written; keep what it holds for this
    // session if it can at least be read.
    auto readOnly = [&](int code, std::string_view step) {
      if (IsCorruption(code)) return failed(code, step);
      Cache cache;
      std::vector<std::pair<std::string, std::string>> skipped;
      if (LoadRows(d, cache, skipped) == SQLITE_OK) r.cache = std::move(cache);
      return failed(code, step);
    };

    std::vector<std::string> mode;
    rc = d.Exec("PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return readOnly(rc, "write-ahead log");
    if (mode.empty() || mode[0] != "wal")
      return Fail(std::move(r), OpenState::Failed,
                  fmt::format("write-ahead log: journal stays '{}'", mode.empty() ? "?" : mode[0]));
    if ((rc = d.Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return readOnly(rc, "synchronous mode");
    if (tables.empty()) {
      if ((rc = d.Exec(kSchema)) != SQLITE_OK) return readOnly(rc, "creating the table");
      if (auto bad = prepare()) return std::move(*bad);
    }
    rc = LoadRows(d, r.cache, r.skipped);
    if (rc != SQLITE_OK) return failed(rc, "reading");
    // From here on no write waits for another program's lock: a frame must never stall on one
    // (the store puts its own busy handler in place).
    sqlite3_busy_timeout(d.db, 0);
    r.state = OpenState::Ok;
    return r;
  }

  // Renames the file (and its journals) to <path>.corrupt-<timestamp>; returns the new name.
  static std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    std::string base = path + ".corrupt-" + Timestamp();
    std::string aside = base;
    for (int n = 2; FileIO::Exists(aside); ++n) aside = fmt::format("{}-{}", base, n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      error = std::strerror(errno);
      return std::nullopt;
    }
    // A stale log from the old file must not be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-journal"}) {
      std::string from = path + suffix;
      if (FileIO::Exists(from) && ::rename(from.c_str(), (aside + suffix).c_str()) != 0)
        ::unlink(from.c_str());
    }
    ::unlink((path + "-shm").c_str());
    return aside;
  }
};

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

void PrefsStore::SetLockWait(std::chrono::milliseconds wait) {
  std::lock_guard lock(mutex_);
  lockWait_ = wait;
}

bool PrefsStore::Open(const std::string& path, Fallback fallback) {
  std::lock_guard lock(mutex_);
  checkpointer_.reset();
  db_.reset();
  cache_.clear();
  pending_.clear();
  pendingDeleteAll_ = false;
  groupDepth_ = 0;
  waitUntil_.reset();
  unreadable_.clear();
  wrongType_.clear();
  path_ = path;
  error_.clear();
  movedAside_.clear();
  writeFailing_ = false;
  const std::string file = FileName(path);
  const bool quiet = fallback == Fallback::None;
  auto fail = [&](std::string error) {
    error_ = std::move(error);
    if (quiet) {
      cache_.clear();
    } else {
      Log::Errorf("Preferences: {}; preferences are kept in memory only and will be lost when the game ends.",
                  error_);
    }
    return false;
  };

  // Someone else's lock (another program reading the file, a first start racing ours) passes;
  // keep trying for a bounded time before calling the file unusable.
  const auto deadline = std::chrono::steady_clock::now() + lockWait_;
  auto opened = PrefsOpener::Open(file);
  while (opened.busy && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    opened = PrefsOpener::Open(file);
  }
  if (opened.state == PrefsOpener::OpenState::Corrupt) {
    std::string reason = opened.reason;
    // Closing would delete the old log as the last connection's tidy-up; keep it with the file.
    int keep = 1;
    sqlite3_file_control(opened.db->db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    opened.db.reset();  // closed before the file is renamed
    std::string moveError;
    auto aside = PrefsOpener::MoveAside(path, moveError);
    if (!aside)
      return fail(
          fmt::format("file {} is damaged ({}) and cannot be moved aside ({})", path, reason, moveError));
    movedAside_ = *aside;
    opened = PrefsOpener::Open(file);
    if (opened.state != PrefsOpener::OpenState::Ok)
      return fail(
          fmt::format("file {} was damaged ({}) and moved to {}, but a fresh one cannot be created ({})",
                      path, reason, movedAside_, opened.reason));
    Log::Errorf("Preferences file {} is damaged ({}); moved it to {} and starting with fresh preferences.",
                path, reason, movedAside_);
  } else if (opened.state == PrefsOpener::OpenState::Failed) {
    cache_ = std::move(opened.cache);  // what could be read, if anything
    return fail(fmt::format("cannot open {} ({})", path, opened.reason));
  }
  if (!opened.skipped.empty()) {
    // Named, so that the player (or whoever edited the file) knows which value went back to its default.
    constexpr size_t kNamed = 8;
    std::string named;
    for (size_t i = 0; i < opened.skipped.size() && i < kNamed; ++i)
      named += fmt::format("{}{} ({})", i ? ", " : "", Shown(opened.skipped[i].first), opened.skipped[i].second);
    if (opened.skipped.size() > kNamed) named += fmt::format(" and {} more", opened.skipped.size() - kNamed);
    Log::Warningf("Preferences file {}: ignored {} entr{} it cannot read, each read as its default: {}.", path,
                  opened.skipped.size(), opened.skipped.size() == 1 ? "y" : "ies", named);
    for (auto& [key, why] : opened.skipped) unreadable_.insert(std::move(key));
  }
  db_ = std::move(opened.db);
  sqlite3_busy_handler(db_->db, &PrefsStore::OnBusy, this);
  cache_ = std::move(opened.cache);
  checkpointer_ = std::make_unique<PrefsCheckpointer>(db_->db, file);
  return true;
}

bool PrefsStore::Close() {
  std::lock_guard lock(mutex_);
  size_t lost = 0;
  if (db_) {
    checkpointer_.reset();
    groupDepth_ = 0;  // the run is over: whatever a group held goes now
    FlushAndCheckpoint();
    lost = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
    if (lost > 0)
      Log::Errorf("Preferences: {} change{} could not be saved to {} ({}) and {} lost.", lost,
                  lost == 1 ? "" : "s", path_, reason_, lost == 1 ? "is" : "are");
  }
  db_.reset();
  cache_.clear();
  pending_.clear();
  pendingDeleteAll_ = false;
  path_.clear();
  error_.clear();
  movedAside_.clear();
  reason_.clear();
  writeFailing_ = false;
  unreadable_.clear();
  wrongType_.clear();
  return lost == 0;
}

bool PrefsStore::persistent() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

std::string PrefsStore::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

std::string PrefsStore::movedAsidePath() const {
  std::lock_guard lock(mutex_);
  return movedAside_;
}

size_t PrefsStore::unsaved() const {
  std::lock_guard lock(mutex_);
  return pending_.size() + (pendingDeleteAll_ ? 1 : 0);
}

template <class T>
void PrefsStore::ReportWrongType(std::string_view key, const Value& held, const T& defaultValue) const {
  if (wrongType_.find(key) != wrongType_.end()) return;
  wrongType_.emplace(key);
  constexpr int kKinds[] = {kInt, kFloat, kString};
  const char* wanted = KindName(kKinds[Value(defaultValue).index()]);
  const std::string shownDefault = fmt::format(std::is_same_v<T, std::string> ? "\"{}\"" : "{}", defaultValue);
  Log::Warningf("Preferences: {} holds {}, not {}; it reads as its default, {}.", Shown(key),
                KindName(kKinds[held.index()]), wanted, shownDefault);
}

template <class T>
T PrefsStore::Get(std::string_view key, T defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  ReportWrongType(key, it->second, defaultValue);
  return defaultValue;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }
float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}
std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue));
}

bool PrefsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return cache_.find(key) != cache_.end();
}

bool PrefsStore::SetInt(std::string_view key, int value) { return Write(key, Value(value)); }
bool PrefsStore::SetFloat(std::string_view key, float value) { return Write(key, Value(value)); }
bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, Value(std::string(value)));
}
bool PrefsStore::DeleteKey(std::string_view key) { return Write(key, std::nullopt); }

namespace {

// The same value of the same type; floats bit for bit, so that NaN equals NaN and -0 is not 0.
bool Same(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof *f) == 0;
  return a == b;
}

}  // namespace

bool PrefsStore::Write(std::string_view key, std::optional<Value> value) {
  std::lock_guard lock(mutex_);
  auto it = cache_.find(key);
  // Nothing to commit when the file already holds it (or will, with what is held back).
  const bool held = pending_.find(key) != pending_.end();
  if (!held && !pendingDeleteAll_) {
    if (value && it != cache_.end() && Same(it->second, *value)) return true;
    if (!value && it == cache_.end() && unreadable_.find(key) == unreadable_.end()) return true;
  }
  if (value) {
    if (it != cache_.end())
      it->second = *value;
    else
      cache_.emplace(std::string(key), *value);
  } else if (it != cache_.end()) {
    cache_.erase(it);
  }
  if (!db_) return true;
  if (auto held = pending_.find(key); held != pending_.end())
    held->second = std::move(value);
  else
    pending_.emplace(std::string(key), std::move(value));
  if (groupDepth_ > 0) return true;  // the group's end commits it
  return Flush(key);
}

bool PrefsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  cache_.clear();
  if (!db_) return true;
  pending_.clear();  // what was held back is deleted anyway
  pendingDeleteAll_ = true;
  unreadable_.clear();
  if (groupDepth_ > 0) return true;
  return Flush("all keys");
}

int PrefsStore::Commit(std::string& reason) {
  auto step = [](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  auto apply = [&](const std::string& key, const std::optional<Value>& value) {
    if (!value) {
      BindText(db_->erase, 1, key);
      return step(db_->erase);
    }
    sqlite3_stmt* stmt = db_->upsert;
    BindText(stmt, 1, key);
    if (const int* i = std::get_if<int>(&*value)) {
      sqlite3_bind_int(stmt, 2, kInt);
      sqlite3_bind_int64(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
      sqlite3_bind_int(stmt, 2, kFloat);
      if (std::isnan(*f))
        sqlite3_bind_null(stmt, 3);
      else
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
      sqlite3_bind_int(stmt, 2, kString);
      BindText(stmt, 3, std::get<std::string>(*value));
    }
    return step(stmt);
  };
  // The usual case: one change, one statement, committed by itself.
  int rc = SQLITE_OK;
  if (pending_.size() == 1 && !pendingDeleteAll_) {
    rc = apply(pending_.begin()->first, pending_.begin()->second);
    if (rc != SQLITE_OK) reason = ErrorText(db_->db, rc);
    return rc;
  }
  rc = db_->Exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    reason = ErrorText(db_->db, rc);
    return rc;
  }
  if (pendingDeleteAll_) rc = step(db_->eraseAll);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it)
    rc = apply(it->first, it->second);
  if (rc == SQLITE_OK) rc = db_->Exec("COMMIT");
  if (rc != SQLITE_OK) {
    // Read now: the rollback's own message ("no transaction is active" when SQLite has already
    // rolled back, after a full disk) would hide the cause.
    reason = ErrorText(db_->db, rc);
    if (!sqlite3_get_autocommit(db_->db)) db_->Exec("ROLLBACK");
  }
  return rc;
}

bool PrefsStore::Flush(std::string_view what) {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  std::string reason;
  const size_t count = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
  const int rc = Commit(reason);
  if (rc == SQLITE_OK) {
    pending_.clear();
    pendingDeleteAll_ = false;
    if (commitObserver_) commitObserver_();
  } else {
    reason_ = reason;
    error_ = count == 1 ? fmt::format("cannot save {} to {} ({})", what, path_, reason)
                        : fmt::format("cannot save {} changes to {} ({})", count, path_, reason);
    // A full log cannot grow on a full disk, but once folded in it is written again from the top.
    if ((rc & 0xff) == SQLITE_FULL && checkpointer_) checkpointer_->Request();
  }
  return Report(rc == SQLITE_OK);
}

int PrefsStore::OnBusy(void* self, int tries) {
  auto* store = static_cast<PrefsStore*>(self);
  // Close waits out anyone's lock for the lock wait.
  if (store->waitUntil_) {
    if (std::chrono::steady_clock::now() >= *store->waitUntil_) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
  }
  // During play only the worker's own short commit is waited for (it never waits itself); one
  // more try covers the moment it has just let go. Anyone else's lock holds the change back.
  constexpr int kMostTries = 20000;  // ~1 s of 50 µs naps: a stuck disk is not waited for ever
  const bool ours = store->checkpointer_ && store->checkpointer_->restarting();
  if (tries == 0) return 1;
  if (!ours || tries > kMostTries) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(50));
  return 1;
}

bool PrefsStore::FlushAndCheckpoint() {
  // Closing is not on a frame: a lock someone holds may be waited for a while.
  waitUntil_ = std::chrono::steady_clock::now() + lockWait_;
  const bool saved = Flush("the held-back changes");
  // A checkpoint that cannot finish loses nothing: the log keeps every commit.
  sqlite3_wal_checkpoint_v2(db_->db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  waitUntil_.reset();
  return saved;
}

bool PrefsStore::Save() {
  std::lock_guard lock(mutex_);
  if (!db_) return true;
  // A group's changes go together when it ends, not half of them now.
  const bool saved = groupDepth_ > 0 ? !writeFailing_ : Flush("the held-back changes");
  if (checkpointer_ && checkpointer_->running())
    checkpointer_->Request();
  else  // no worker: a passive checkpoint waits for no one
    sqlite3_wal_checkpoint_v2(db_->db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return saved;
}

void PrefsStore::BeginGroup() {
  std::lock_guard lock(mutex_);
  ++groupDepth_;
}

void PrefsStore::EndGroup() {
  std::lock_guard lock(mutex_);
  if (groupDepth_ == 0) return;  // the store was closed or opened again meanwhile
  if (--groupDepth_ > 0 || !db_) return;
  Flush("the grouped changes");
}

void PrefsStore::SetCommitObserver(std::function<void()> observer) {
  std::lock_guard lock(mutex_);
  commitObserver_ = std::move(observer);
}

// Logs the first failure of a run of failures, so a full disk gives one line, not one per write;
// a later success says so only because it has put the held-back changes on disk.
bool PrefsStore::Report(bool ok) {
  if (ok) {
    if (writeFailing_) {
      writeFailing_ = false;
      error_.clear();
      Log::Infof("Preferences: the changes held back are saved to {} now.", path_);
    }
    return true;
  }
  if (!writeFailing_) {
    writeFailing_ = true;
    Log::Errorf("Preferences: {}; the change is kept and saved at the next chance.", error_);
  }
  return false;
}

}  // namespace engine
