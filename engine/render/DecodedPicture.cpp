/*
 * Stores a PNG's decoded pixels in a side file, a fixed header followed by the raw words, and
 * loads them back only if they still match that PNG. Write fills the header with sizes and
 * fingerprints; Read checks them in turn and hands out pixels only when all agree. LoadCopyOf ties
 * it together: it maps the PNG path to the copy's path, calls Read, and turns a refused or absent
 * copy into false.
 */
#include "engine/render/DecodedPicture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Fingerprint.h"
#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'W', 'W', 'A', 'R', 'G', 'B', '1', '\n'};
constexpr std::uint32_t kByteOrder = 0x01020304;  // read back otherwise on a machine of the other order
constexpr std::uint32_t kOpaque = 1;
constexpr const char* kExtension = ".argb";

struct Header {
  char magic[8];
  std::uint32_t byteOrder;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t flags;
  std::uint64_t pngBytes;
  std::uint64_t pngFingerprint;
  std::uint64_t pixelFingerprint;
};
// The struct's bytes go to disk as they are, so its layout is the file format: 8 + 4 * 4 + 3 * 8 =
// 48 leaves no padding. Changing a field makes existing copies unreadable.
static_assert(sizeof(Header) == 48);

// A view of the caller's words, not a copy, so the pixels must outlive it.
std::string_view Bytes(const std::uint32_t* pixels, size_t count) {
  return {reinterpret_cast<const char*>(pixels), count * sizeof(std::uint32_t)};
}

// Reads exactly `size` bytes; false at an error or an early end.
bool ReadFully(int fd, void* into, size_t size) {
  auto* p = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    // A signal may interrupt a read before it delivers anything; that is retried. A result of 0 is
    // the end of the file and counts as failure, since bytes are still owed.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copied Fd would close the same descriptor twice.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string DecodedPicture::Folder() {
  fs::path resources = fs::path(Paths::resourcesPath()).lexically_normal();
  // A normalised "x/Resources/" has an empty file name, and its parent is "x/Resources". Without
  // this step the next line would give "x/Resources-decoded" instead of "x-decoded".
  if (!resources.has_filename()) resources = resources.parent_path();  // a trailing slash
  return resources.parent_path().string() + "-decoded";
}

std::string DecodedPicture::CopyPath(const std::string& pngPath) {
  const fs::path resources = fs::path(Paths::resourcesPath()).lexically_normal();
  const fs::path relative = fs::path(pngPath).lexically_normal().lexically_relative(resources);
  // A path outside the resources folder comes out starting with "..", and one that cannot be
  // related to it comes out empty. Either would place the copy outside the mirror folder.
  if (relative.empty() || *relative.begin() == "..") return {};
  return (fs::path(Folder()) / relative).replace_extension(kExtension).string();
}

// argb must hold width * height words. *error is set only on failure.
bool DecodedPicture::Write(const std::string& path, std::string_view png, int width, int height, bool opaque,
                           const std::uint32_t* argb, std::string* error) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.byteOrder = kByteOrder;
  header.width = static_cast<std::uint32_t>(width);
  header.height = static_cast<std::uint32_t>(height);
  header.flags = opaque ? kOpaque : 0;
  header.pngBytes = png.size();
  header.pngFingerprint = Fingerprint(png);
  header.pixelFingerprint = Fingerprint(Bytes(argb, count));
  std::vector<std::uint8_t> bytes(sizeof header + count * sizeof *argb);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, argb, count * sizeof *argb);
  const FileStatus written = FileIO::WriteAllBytes(path, bytes);
  if (!written) *error = written.error();
  return written.ok();
}

// The checks run from cheap to costly: header, file length, PNG fingerprint, then the pixels. The
// picture outputs are set only on Loaded.
DecodedPicture::Load DecodedPicture::Read(const std::string& path, const std::string& pngPath,
                                          PixelBuffer& pixels, int* width, int* height, bool* opaque,
                                          std::string* error) {
  // Never blocks: a FIFO in its place would hold the start for ever.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return Load::Absent;
    *error = std::strerror(errno);
    return Load::Refused;
  }
  auto refuse = [&](const char* why) {
    *error = why;
    return Load::Refused;
  };
  struct stat st {};
  Header header{};
  // The non-blocking open lets a FIFO get this far, and it is turned away here before any read.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return refuse("not a regular file");
  if (!ReadFully(fd.get(), &header, sizeof header) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0)
    return refuse("not a decoded picture");
  // This comes before the other numbers are used, because in the other byte order they would all
  // be scrambled: 0x01020304 would read as 0x04030201.
  if (header.byteOrder != kByteOrder) return refuse("made on a machine of the other byte order");
  // Limiting the sides first keeps a damaged header from driving the size arithmetic and the
  // allocation below.
  if (header.width == 0 || header.height == 0 || header.width > kMaxPngSide || header.height > kMaxPngSide)
    return refuse("its size is out of range");
  const size_t count = static_cast<size_t>(header.width) * header.height;
  // The length must match exactly: a 540x960 picture needs 48 + 518400 * 4 = 2073648 bytes.
  if (static_cast<std::uint64_t>(st.st_size) != sizeof header + count * sizeof(std::uint32_t))
    return refuse("cut short or too long");
  // Read only now: most pictures have no copy, and their PNG is read once, by its decode.
  const auto png = FileIO::ReadAllBytes(pngPath);
  // The lengths are compared first, so a PNG of another size is refused without computing its
  // fingerprint.
  if (!png || header.pngBytes != png->size() ||
      header.pngFingerprint != Fingerprint({reinterpret_cast<const char*>(png->data()), png->size()}))
    return refuse("made from another version of the PNG file");
  PixelBuffer read = AllocatePixels(count);
  if (!read) return refuse("out of memory");
  // Can still fail after the length check, on a read error or if the file shrank meanwhile.
  if (!ReadFully(fd.get(), read.get(), count * sizeof(std::uint32_t))) return refuse("cut short");
  if (header.pixelFingerprint != Fingerprint(Bytes(read.get(), count)))
    return refuse("its pixels are damaged");
  // Pixels are read into a separate buffer and moved out only now, so a refusal leaves the
  // caller's buffer as it was.
  pixels = std::move(read);
  *width = static_cast<int>(header.width);
  *height = static_cast<int>(header.height);
  *opaque = (header.flags & kOpaque) != 0;
  return Load::Loaded;
}

bool DecodedPicture::LoadCopyOf(const std::string& pngPath, PixelBuffer& pixels, int* width, int* height,
                                bool* opaque) {
  const std::string copy = CopyPath(pngPath);
  // Not a resource, so no copy can exist; nothing is logged.
  if (copy.empty()) return false;
  std::string error;
  switch (Read(copy, pngPath, pixels, width, height, opaque, &error)) {
    case Load::Loaded:
      return true;
    case Load::Refused:
      Log::Warningf("The decoded copy {} is not used ({}); decoding {} instead.", copy, error, pngPath);
      return false;
    case Load::Absent:
      break;
  }
  // Only some pictures have copies; a missing folder means none has, and is said once.
  static std::string missingFolder;
  const std::string folder = Folder();
  std::error_code ec;
  // Only the last missing folder is remembered, so the message returns if the resources path
  // changes to another one without copies. With ec passed, a failed lookup does not throw and
  // counts as missing.
  if (folder != missingFolder && !fs::is_directory(folder, ec)) {
    missingFolder = folder;
    Log::Infof("No pictures decoded at build time in {}; pictures are decoded from their PNG files.", folder);
  }
  return false;
}

}  // namespace engine
