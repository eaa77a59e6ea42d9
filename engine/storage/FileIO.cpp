#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace engine {
namespace {

std::string ErrnoText(std::string_view what, const std::string& path, int err) {
  return fmt::format("{} {}: {}", what, path, std::strerror(err));
}

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and reports the result (close can report a delayed write error).
  int Close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// "1 MB", "64 KB" or "300 bytes".
std::string SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MB", bytes >> 20);
  if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

std::string NotRegularReason(mode_t mode) {
  const char* kind = S_ISDIR(mode)    ? "a directory"
                     : S_ISFIFO(mode) ? "a FIFO"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "a device";
  return fmt::format("it is {}, not a regular file", kind);
}

// A regular file opened with `flags`, or -1 and why not. Opening never blocks: a FIFO with nobody at
// its other end would hold the caller for ever (a reader at open, a writer at open or at its first
// write), and neither a FIFO nor a device is a file of ours. A symbolic link is refused when
// `flags` holds O_NOFOLLOW.
struct Opened {
  int fd = -1;
  std::string error, reason;
  bool notFound = false;
};

Opened OpenRegular(const std::string& path, int flags, std::string_view verb) {
  Opened out;
  auto fail = [&](std::string reason) {
    out.error = fmt::format("{} {}: {}", verb, path, reason);
    out.reason = std::move(reason);
    return std::move(out);
  };
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    if (err == ELOOP && (flags & O_NOFOLLOW) && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return fail("a symbolic link is in its place, and it is not followed");
    // A FIFO that nobody reads refuses a writer that does not wait (ENXIO).
    if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      return fail(NotRegularReason(st.st_mode));
    out.notFound = err == ENOENT || err == ENOTDIR;
    return fail(std::strerror(err));
  }
  Fd owned(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) {
    out.notFound = true;  // a lookup may go on to its next name
    return fail(NotRegularReason(st.st_mode));
  }
  // Reads and writes of a regular file block as usual; the flag only mattered for the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  out.fd = owned.Release();
  return out;
}

template <class Buffer>
FileResult<Buffer> ReadAll(const std::string& path, std::size_t maxBytes) {
  Opened opened = OpenRegular(path, O_RDONLY, "cannot read");
  if (opened.fd < 0) return FileResult<Buffer>::Failure(opened.error, opened.reason, opened.notFound);
  Fd fd(opened.fd);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FileResult<Buffer>::Failure(ErrnoText("cannot stat", path, errno));
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    std::string reason = "it is larger than " + SizeText(maxBytes);
    return FileResult<Buffer>::Failure(fmt::format("cannot read {}: {}", path, reason), reason, false);
  }
  // The size at open is the content: a file still being written is read as it was then, and the
  // buffer is never grown and copied to look for more.
  Buffer out;
  out.reserve(static_cast<size_t>(st.st_size) + FileIO::kReadSlack);
  out.resize(static_cast<size_t>(st.st_size));
  size_t used = 0;
  while (used < out.size()) {
    ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileResult<Buffer>::Failure(ErrnoText("cannot read", path, errno));
    }
    if (n == 0) break;  // shrunk since the stat
    used += static_cast<size_t>(n);
  }
  out.resize(used);
  return out;
}

bool WriteFully(int fd, const void* data, size_t size) {
  auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes a flushed temporary file next to `path`; its name, or empty and the error.
std::string WriteTemp(const std::string& path, const void* data, size_t size, mode_t mode,
                      std::string& error) {
  namespace fs = std::filesystem;
  fs::path target(path);
  std::string tempName = ".";  // hidden, next to the target so the rename stays on one file system
  tempName.append(target.filename().string()).append(".tmp-XXXXXX");
  std::string pattern = (target.parent_path() / tempName).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  Fd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    error = ErrnoText("cannot create a temporary file for", path, errno);
    return {};
  }
  std::string temp(name.data());
  auto fail = [&](std::string_view what, int err) {
    ::unlink(temp.c_str());
    error = ErrnoText(what, path, err);
    return std::string();
  };
  if (::fchmod(fd.get(), mode) != 0) return fail("cannot set permissions for", errno);
  if (!WriteFully(fd.get(), data, size)) return fail("cannot write", errno);
  if (::fsync(fd.get()) != 0) return fail("cannot flush", errno);
  if (fd.Close() != 0) return fail("cannot write", errno);
  return temp;
}

// A rename or link is only durable once the directory is flushed too.
void SyncDirectoryOf(const std::string& path) {
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  std::string dirName = dir.empty() ? std::string(".") : dir.string();
  Fd dirFd(::open(dirName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() >= 0) ::fsync(dirFd.get());
}

FileStatus AtomicWrite(const std::string& path, const void* data, size_t size) {
  namespace fs = std::filesystem;
  fs::path target(path);
  if (target.filename().empty())
    return FileStatus::Failure(fmt::format("cannot write {}: no file name", path));
  // The data are the player's own: private unless an existing regular file says otherwise. A
  // link is replaced by a regular file, never followed to whatever it points at.
  mode_t mode = 0600;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
  std::string error;
  const std::string temp = WriteTemp(path, data, size, mode, error);
  if (temp.empty()) return FileStatus::Failure(error);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return FileStatus::Failure(ErrnoText("cannot replace", path, err));
  }
  SyncDirectoryOf(path);
  return {};
}

}  // namespace

FileResult<std::string> FileIO::ReadAllText(const std::string& path, std::size_t maxBytes) {
  return ReadAll<std::string>(path, maxBytes);
}

FileResult<std::vector<std::uint8_t>> FileIO::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
  return ReadAll<std::vector<std::uint8_t>>(path, maxBytes);
}

FileStatus FileIO::WriteAllText(const std::string& path, std::string_view text) {
  return AtomicWrite(path, text.data(), text.size());
}

FileStatus FileIO::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  return AtomicWrite(path, bytes.data(), bytes.size());
}

FileStatus FileIO::AppendLine(const std::string& path, std::string_view line) {
  if (line.find('\n') != std::string_view::npos)
    return FileStatus::Failure(fmt::format("cannot append to {}: the line holds a newline", path));
  Opened opened = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, "cannot append to");
  if (opened.fd < 0) return FileStatus::Failure(opened.error);
  Fd fd(opened.fd);
  std::string out;
  out.reserve(line.size() + 1);
  out.append(line);
  out.push_back('\n');
  if (!WriteFully(fd.get(), out.data(), out.size()))
    return FileStatus::Failure(ErrnoText("cannot append to", path, errno));
  if (fd.Close() != 0) return FileStatus::Failure(ErrnoText("cannot append to", path, errno));
  return {};
}

FileResult<bool> FileIO::CreateNewText(const std::string& path, std::string_view text) {
  if (std::filesystem::path(path).filename().empty())
    return FileResult<bool>::Failure(fmt::format("cannot write {}: no file name", path));
  std::string error;
  const std::string temp = WriteTemp(path, text.data(), text.size(), 0600, error);
  if (temp.empty()) return FileResult<bool>::Failure(error);
  // link() never replaces: of several writers exactly one puts its complete file there.
  const int rc = ::link(temp.c_str(), path.c_str());
  const int err = errno;
  ::unlink(temp.c_str());
  if (rc != 0) {
    if (err == EEXIST) return false;
    return FileResult<bool>::Failure(ErrnoText("cannot create", path, err));
  }
  SyncDirectoryOf(path);
  return true;
}

FileStatus FileIO::CreatePrivate(const std::string& path) {
  Opened opened = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, "cannot use");
  if (opened.fd < 0) return FileStatus::Failure(opened.error);
  ::close(opened.fd);
  return {};
}

bool FileIO::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

FileStatus FileIO::CopyFile(const std::string& from, const std::string& to) {
  auto bytes = ReadAllBytes(from);
  if (!bytes) return FileStatus::Failure(bytes.error());
  return WriteAllBytes(to, *bytes);
}

}  // namespace engine
