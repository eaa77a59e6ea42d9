#include "engine/storage/PrefsCheckpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

PrefsCheckpointer::PrefsCheckpointer(sqlite3* writer, const std::string& path) : writer_(writer) {
  // Nothing checkpoints inside a commit any more, whatever happens below.
  sqlite3_wal_autocheckpoint(writer_, 0);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    Log::Warningf(
        "Preferences: no checkpoint worker for {} ({}); the log is folded in at the end of the run.", path,
        db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  // A connection learns that the file is in WAL mode when it first reads it; until then a
  // checkpoint on it does nothing at all.
  if (sqlite3_exec(db_, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Warningf(
        "Preferences: no checkpoint worker for {} ({}); the log is folded in at the end of the run.", path,
        sqlite3_errmsg(db_));
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_wal_autocheckpoint(db_, 0);
  sqlite3_busy_timeout(db_, 1000);  // a worker may wait out the game's own commit
  sqlite3_wal_hook(writer_, &PrefsCheckpointer::OnCommit, this);
  worker_ = std::thread([this] { Run(); });
}

PrefsCheckpointer::~PrefsCheckpointer() {
  if (worker_.joinable()) {
    sqlite3_wal_hook(writer_, nullptr, nullptr);
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  sqlite3_close_v2(db_);
}

int PrefsCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
  if (pages >= kPages) static_cast<PrefsCheckpointer*>(self)->Request();
  return SQLITE_OK;
}

void PrefsCheckpointer::Request() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    wanted_ = true;
  }
  wake_.notify_one();
}

void PrefsCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stop_; });
    if (stop_) return;
    wanted_ = false;
    lock.unlock();
    // Busy (another checkpoint, a reader at an old snapshot) only means it is tried again at the
    // next threshold; nothing is lost meanwhile.
    int frames = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied) == SQLITE_OK &&
        frames > 0 && copied == frames)
      RestartLog();
    lock.lock();
    ++done_;
  }
}

void PrefsCheckpointer::RestartLog() {
  // The first commit into a log that has been copied over starts it again from the top and
  // flushes its header to disk first, a wait of milliseconds. A commit of this connection's own
  // that changes nothing (the schema's user version written back as it is) pays for it here.
  sqlite3_stmt* read = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  const std::string write = "PRAGMA user_version = " + std::to_string(version);
  // The game's writes wait for this commit while the flag is up, so it must not itself wait for
  // another program: then the log is simply started over at a later checkpoint.
  sqlite3_busy_timeout(db_, 0);
  restarting_.store(true);
  sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr);
  restarting_.store(false);
  sqlite3_busy_timeout(db_, 1000);
}

int PrefsCheckpointer::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

}  // namespace engine
