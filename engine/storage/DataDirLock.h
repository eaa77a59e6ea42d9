#pragma once
// One game per data directory: a lock on <dir>/wordwheel.lock, held while this object lives. Two
// games writing one set of preferences and logs would each overwrite what the other saved. The
// lock is the system's (flock), so it goes with the process however that ends, and a lock file
// left behind by a killed game locks nothing.
#include <string>

namespace engine {

class DataDirLock {
 public:
  static constexpr const char* kFileName = "wordwheel.lock";

  explicit DataDirLock(const std::string& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held: another game has it, or the file cannot be made.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace engine
