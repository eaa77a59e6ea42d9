#include "engine/storage/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

namespace engine {
namespace {

// The process that holds the flock on the file behind `fd`, as the system's table of locks names
// it ("1: FLOCK  ADVISORY  WRITE 4242 fe:00:1234 0 EOF"). The file's own pid is only the last
// game's: the holder may be another program, or a game that could not write it.
std::optional<long> LockHolder(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  const std::string file = fmt::format("{:02x}:{:02x}:{}", major(st.st_dev), minor(st.st_dev), st.st_ino);
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, where;
    fields >> number >> kind;
    if (kind == "->") continue;  // a waiter, not the holder
    fields >> mode >> access >> pid >> where;
    if (kind != "FLOCK" || where != file) continue;
    char* end = nullptr;
    const long value = std::strtol(pid.c_str(), &end, 10);
    if (end && *end == '\0' && value > 0) return value;
  }
  return std::nullopt;
}

}  // namespace

DataDirLock::DataDirLock(const std::string& dir) {
  const std::string path = (std::filesystem::path(dir) / kFileName).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = fmt::format("cannot make the lock file {}: {}", path, std::strerror(errno));
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    const std::optional<long> holder = err == EWOULDBLOCK ? LockHolder(fd) : std::nullopt;
    ::close(fd);
    if (err == EWOULDBLOCK)
      error_ = fmt::format(
          "another wordwheel{} is already using the data directory {}; only one game can use it at a time",
          holder ? fmt::format(" (process {})", *holder) : "", dir);
    else
      error_ = fmt::format("cannot lock {}: {}", path, std::strerror(err));
    return;
  }
  fd_ = fd;
  // Only a hint for the message above; the lock itself is what counts. Written over the last
  // game's, and the file cut only when that was longer: cutting it to nothing first frees its
  // block, which waits for the file system's journal (milliseconds when the disk is busy).
  const std::string pid = fmt::format("{}\n", ::getpid());
  const auto size = static_cast<off_t>(pid.size());
  struct stat st {};
  if (::pwrite(fd_, pid.data(), pid.size(), 0) != size || ::fstat(fd_, &st) != 0 || st.st_size <= size)
    return;
  if (::ftruncate(fd_, size) != 0) {
    // A longer tail stays behind; the file still starts with this game's pid.
  }
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
