#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file in the same directory,
// is flushed to disk and then renamed over the target, so a reader (or a crash) sees either the
// old content or the new one, never half of it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A value or the reason there is none ("cannot open /x/y: No such file or directory").
template <class T>
class FileResult {
 public:
  FileResult(T value) : value_(std::move(value)) {}
  static FileResult Failure(std::string error, bool notFound = false) {
    FileResult r;
    r.error_ = std::move(error);
    r.notFound_ = notFound;
    return r;
  }
  // `reason` is the error without the path ("it is a FIFO, not a regular file"), for a caller
  // that names the file its own way.
  static FileResult Failure(std::string error, std::string reason, bool notFound) {
    FileResult r = Failure(std::move(error), notFound);
    r.reason_ = std::move(reason);
    return r;
  }
  explicit operator bool() const { return value_.has_value(); }
  bool ok() const { return value_.has_value(); }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  const std::string& error() const { return error_; }
  const std::string& reason() const { return reason_.empty() ? error_ : reason_; }
  // The failure is only that no regular file is at the path (a lookup may try the next name).
  bool notFound() const { return notFound_; }
  // The value as an optional (the error is dropped).
  std::optional<T> optional() && { return std::move(value_); }

 private:
  FileResult() = default;
  std::optional<T> value_;
  std::string error_;
  std::string reason_;
  bool notFound_ = false;
};

// Success, or the reason for the failure.
class FileStatus {
 public:
  FileStatus() = default;
  static FileStatus Failure(std::string error) {
    FileStatus s;
    s.error_ = std::move(error);
    s.ok_ = false;
    return s;
  }
  explicit operator bool() const { return ok_; }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = true;
  std::string error_;
};

class FileIO {
 public:
  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
  // Spare capacity a read leaves after the content, so a parser that reads a little past the end
  // of its input (simdjson reads up to 64 bytes) can take the text without a copy.
  static constexpr std::size_t kReadSlack = 64;

  // What a settings file in the data directory may hold: far more than any of them needs, and
  // little enough that a huge or sparse file is refused instead of read whole.
  static constexpr std::size_t kMaxSettingsBytes = 1 << 20;

  // The content in one read of the size the file has when opened. Only a regular file is read,
  // and opening never blocks (a FIFO with nobody at its other end would hold the caller for ever):
  // a FIFO, a device or a directory is refused, as is a file larger than `maxBytes`.
  static FileResult<std::string> ReadAllText(const std::string& path, std::size_t maxBytes = kNoLimit);
  static FileResult<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                            std::size_t maxBytes = kNoLimit);
  // A settings file from the data directory: ReadAllText capped at kMaxSettingsBytes.
  static FileResult<std::string> ReadSettings(const std::string& path) {
    return ReadAllText(path, kMaxSettingsBytes);
  }

  // Atomic replace: temp file in the same directory, fsync, rename, fsync of the directory.
  // The new file keeps the old one's permissions when that was a regular file, else it is
  // private (0600); a symbolic link at `path` is replaced, never followed. Nothing is left
  // behind on failure.
  static FileStatus WriteAllText(const std::string& path, std::string_view text);
  static FileStatus WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);

  // Appends one line (a newline is added) with a single write to a file opened for appending,
  // so concurrent writers never interleave inside a line. A line holding a newline is refused:
  // it would break a one-record-per-line log. A new file is private (0600); a symbolic link, a
  // FIFO or a device at `path` is refused without blocking.
  static FileStatus AppendLine(const std::string& path, std::string_view line);

  // Creates `path` holding `text` (0600) only if nothing is there yet, atomically: of writers
  // racing for it, exactly one wins and every reader sees its whole content. True when this call
  // made it, false when something was already there.
  static FileResult<bool> CreateNewText(const std::string& path, std::string_view text);
  // Makes sure a regular file is at `path` (an empty private one when missing) without following
  // a symbolic link or blocking on a FIFO, so that a writer opening it next cannot be sent
  // elsewhere or held.
  static FileStatus CreatePrivate(const std::string& path);

  static bool Exists(const std::string& path);  // any kind of file, directories included
  // Copies a regular file's content to `to` with the same atomic replace as WriteAllBytes.
  static FileStatus CopyFile(const std::string& from, const std::string& to);
};

}  // namespace engine
