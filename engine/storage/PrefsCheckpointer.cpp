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
  if (pages >= kPages) {
    auto* me = static_cast<PrefsCheckpointer*>(self);
    {
      std::lock_guard lock(me->mutex_);
      me->wanted_ = true;
    }
    me->wake_.notify_one();
  }
  return SQLITE_OK;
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
    sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
    ++done_;
  }
}

int PrefsCheckpointer::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

}  // namespace engine
