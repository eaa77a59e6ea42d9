#include "engine/render/PngFile.h"

#include <SDL_endian.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

// libpng reports errors through a callback that must not return: the message is kept and the
// call jumps back to the setjmp of the function that called into libpng. Those functions hold
// only plain locals, so nothing is skipped that needs destroying.
struct ErrorSink {
  char message[200] = {};
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}  // libpng mends what it warns about

std::string Reason(const ErrorSink& sink) {
  return sink.message[0] ? std::string(sink.message) : std::string("unknown error");
}

}  // namespace

struct PngReader::State {
  ErrorSink sink;
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
  std::vector<png_byte> row;  // one stored row, for files read without libpng's transforms
  bool plainRgb = false;
  bool read = false;

  ~State() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

PngReader::PngReader() = default;
PngReader::~PngReader() = default;

namespace {

// The header and the transforms that turn any PNG into 8-bit ARGB words. False on a libpng error.
// A plain 8-bit RGB file (every background) skips the transforms: its rows are widened to ARGB
// words by the loop below, a quarter of the decode faster than libpng's filler and swap.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file, int* width, int* height, bool* opaque,
                bool* plainRgb) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  // Every chunk's CRC-32 already covers the image data; zlib's second checksum over the inflated
  // bytes costs a tenth of the decode and finds nothing more.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  *opaque = (type & PNG_COLOR_MASK_ALPHA) == 0 && !keyed;
  *plainRgb = type == PNG_COLOR_TYPE_RGB && depth == 8 && !keyed &&
              png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
  if (*plainRgb) {
    png_read_update_info(png, info);
    *width = static_cast<int>(png_get_image_width(png, info));
    *height = static_cast<int>(png_get_image_height(png, info));
    if (png_get_rowbytes(png, info) != static_cast<size_t>(*width) * 3) png_error(png, "unexpected row size");
    return true;
  }
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (keyed) png_set_tRNS_to_alpha(png);
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || keyed;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  png_set_bgr(png);  // a 0xAARRGGBB word is B, G, R, A in memory
  if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
  if (alpha)
    png_set_swap_alpha(png);
  else
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *width = static_cast<int>(png_get_image_width(png, info));
  *height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<size_t>(*width) * 4) png_error(png, "unexpected row size");
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a step with one byte shuffle, on processors that have it; returns the pixels done.
// Each step reads 16 bytes for 12, so the steps stop two pixels short of the row's end.
__attribute__((target("ssse3"))) int WidenRgbShuffled(const png_byte* rgb, std::uint32_t* argb, int width) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 6 <= width; x += 4, rgb += 12) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(argb + x), _mm_or_si128(_mm_shuffle_epi8(v, order), alpha));
  }
  return x;
}
#endif

void WidenRgb(const png_byte* __restrict rgb, std::uint32_t* __restrict argb, int width) {
  int x = 0;
#if defined(__x86_64__) || defined(__i386__)
  static const bool shuffle = __builtin_cpu_supports("ssse3");
  if (shuffle) {
    x = WidenRgbShuffled(rgb, argb, width);
    rgb += 3 * static_cast<std::size_t>(x);
  }
#endif
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  // Four pixels from three words: each pixel's three bytes shifted to the top and byte-swapped
  // come out as 0x00RRGGBB (twice as fast as the byte loop, which compilers vectorise poorly).
  for (; x + 4 <= width; x += 4, rgb += 12) {
    std::uint32_t w0, w1, w2;
    std::memcpy(&w0, rgb, 4);
    std::memcpy(&w1, rgb + 4, 4);
    std::memcpy(&w2, rgb + 8, 4);
    argb[x] = __builtin_bswap32(w0 << 8) | 0xFF000000u;
    argb[x + 1] = __builtin_bswap32(((w0 >> 24) | (w1 << 8)) << 8) | 0xFF000000u;
    argb[x + 2] = __builtin_bswap32(((w1 >> 16) | (w2 << 16)) << 8) | 0xFF000000u;
    argb[x + 3] = __builtin_bswap32(w2) | 0xFF000000u;
  }
#endif
  for (; x < width; ++x, rgb += 3)
    argb[x] = 0xFF000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
}

bool ReadPlainRgb(png_structp png, png_bytep row, std::uint32_t* argb, int stride, int width, int height) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int y = 0; y < height; ++y) {
    png_read_row(png, row, nullptr);
    WidenRgb(row, argb + static_cast<size_t>(y) * stride, width);
  }
  return true;
}

}  // namespace

bool PngReader::Open(const std::string& path) {
  state_ = std::make_unique<State>();
  width_ = height_ = 0;
  opaque_ = false;
  error_.clear();
  State& s = *state_;
  s.file = std::fopen(path.c_str(), "rb");
  if (!s.file) {
    error_ = std::strerror(errno);
    return false;
  }
  png_byte signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, s.file) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    error_ = "not a PNG file";
    return false;
  }
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.sink, OnPngError, OnPngWarning);
  if (s.png) s.info = png_create_info_struct(s.png);
  if (!s.png || !s.info) {
    error_ = "out of memory";
    return false;
  }
  if (!ReadHeader(s.png, s.info, s.file, &width_, &height_, &opaque_, &s.plainRgb)) {
    error_ = Reason(s.sink);
    width_ = height_ = 0;
    return false;
  }
  return true;
}

bool PngReader::Read(std::uint32_t* argb, int stride) {
  if (!state_ || !state_->png || width_ <= 0 || state_->read || stride < width_) {
    error_ = "no picture to read";
    return false;
  }
  State& s = *state_;
  s.read = true;
  if (s.plainRgb) {
    s.row.resize(static_cast<size_t>(width_) * 3);
    if (ReadPlainRgb(s.png, s.row.data(), argb, stride, width_, height_)) return true;
    error_ = Reason(s.sink);
    return false;
  }
  s.rows.resize(static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y)
    s.rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(argb + static_cast<size_t>(y) * stride);
  if (!ReadRows(s.png, s.rows.data())) {
    error_ = Reason(s.sink);
    return false;
  }
  return true;
}

namespace {

bool WriteRows(png_structp png, png_infop info, std::FILE* file, int width, int height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  png_set_bgr(png);
#else
  png_set_swap_alpha(png);
#endif
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// `path` opened to be written from its start, when it is a regular file or nothing is there: a
// symbolic link is refused rather than followed to overwrite whatever it points at, and a FIFO or
// a device is refused without waiting for a reader.
std::FILE* OpenToOverwrite(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) -> std::FILE* {
    if (error) *error = std::move(why);
    return nullptr;
  };
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    if (err == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return fail("a symbolic link is in its place, and it is not followed");
    if (err == ENXIO) return fail("it is not a regular file");
    return fail(std::strerror(err));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("it is not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Emptied only now that it is known to be a file of ours.
  if (::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(std::strerror(err));
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int err = errno;
    ::close(fd);
    return fail(std::strerror(err));
  }
  return file;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint32_t* argb, int stride,
              std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (width <= 0 || height <= 0 || stride < width || !argb) return fail("no pixels to write");
  std::FILE* file = OpenToOverwrite(path, error);
  if (!file) return false;
  ErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<size_t>(y)] =
        reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(argb + static_cast<size_t>(y) * stride));
  std::string why;
  if (!png || !info)
    why = "out of memory";
  else if (!WriteRows(png, info, file, width, height, rows.data()))
    why = Reason(sink);
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  // A full disk shows only when the buffered bytes are flushed.
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  if (why.empty() && !flushed) why = std::strerror(errno);
  if (std::fclose(file) != 0 && why.empty()) why = std::strerror(errno);
  if (!why.empty()) return fail(std::move(why));
  return true;
}

}  // namespace engine
