#pragma once
// Moves the write-ahead log's checkpoints off the writer's thread. The store's own connection
// never checkpoints by itself (its automatic checkpoint would copy the whole log into the
// database inside one unlucky write, a stall of many milliseconds); instead, when a commit leaves
// the log at kPages pages or more, this wakes a worker thread that runs a passive checkpoint on a
// connection of its own. A passive checkpoint takes no lock a writer waits for, so writes go on
// while it runs. Once everything in the log has been copied, the worker also starts the log over
// with a commit of its own, so that the disk flush that goes with it is not the game's; a game
// write that meets that short commit waits for it (restarting()), it never waits for others.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class PrefsCheckpointer {
 public:
  static constexpr int kPages = 1000;  // SQLite's own default threshold

  // Opens the worker's connection to `path` (already a WAL database) and hooks `writer`'s commits.
  // When the connection cannot be opened the writer is left alone and checkpoints wait for
  // Close or Save.
  PrefsCheckpointer(sqlite3* writer, const std::string& path);
  ~PrefsCheckpointer();  // stops the worker and unhooks the writer
  PrefsCheckpointer(const PrefsCheckpointer&) = delete;
  PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

  bool running() const { return worker_.joinable(); }
  // The worker holds the write lock to start the log over: a busy write now is ours, not news.
  bool restarting() const { return restarting_.load(); }
  // Checkpoints the worker has finished.
  int done() const;
  // Asks for a checkpoint now, whatever the log's length (Save, a full disk); returns at once.
  void Request();

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
  void Run();
  void RestartLog();

  sqlite3* writer_;
  sqlite3* db_ = nullptr;
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;
  bool wanted_ = false;
  bool stop_ = false;
  int done_ = 0;
  std::atomic<bool> restarting_{false};
  std::thread worker_;
};

}  // namespace engine
