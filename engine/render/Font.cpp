#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

long long g_glyphs = 0;

// A font file mapped into memory read-only, as FreeType maps the files it opens itself: only the
// pages of the tables and glyphs a face uses are read (the two files are 1.4 MB, the start-up
// screen draws a dozen glyphs).
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() { Unmap(); }

  bool Map(const std::string& path) {
    Unmap();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data_ = p;
        size_ = static_cast<size_t>(st.st_size);
      }
    }
    ::close(fd);  // the mapping stays
    return data_ != nullptr;
  }
  void Unmap() {
    if (data_) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
  }
  const void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

// Owns SDL_ttf, the two font files (mapped once, shared by every face) and every Font.
struct FontLibrary {
  std::string regularPath = kDefaultRegular, boldPath = kDefaultBold;
  bool loaded = false, ok = false, ttfStarted = false;
  MappedFile regular, bold;
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;

  ~FontLibrary() {
    fonts.clear();  // faces close before the library goes, and before their files are unmapped
    if (ttfStarted) TTF_Quit();
  }

  bool Ensure() {
    if (loaded) return ok;
    loaded = true;
    std::string error;
    if (!Font::Available(&error)) {
      Log::Error(error);
      return ok = false;
    }
    if (!TTF_WasInit()) {
      if (TTF_Init() != 0) {
        Log::Errorf("Text cannot be drawn: the font library did not start ({}).", TTF_GetError());
        return ok = false;
      }
      ttfStarted = true;
    }
    if (!regular.Map(regularPath) || !bold.Map(boldPath)) {
      Log::Errorf(
          "Text cannot be drawn: {} or {} could not be read. Reinstall them with: apt-get install "
          "--reinstall fonts-dejavu-core",
          regularPath, boldPath);
      return ok = false;
    }
    return ok = true;
  }

  TTF_Font* Open(bool isBold, int px) {
    if (!Ensure() || px <= 0) return nullptr;
    const MappedFile& file = isBold ? bold : regular;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f)
      Log::Errorf("Font {} at {} px not opened: {}", isBold ? boldPath : regularPath, px, TTF_GetError());
    return f;
  }
};

FontLibrary& Library() {
  static FontLibrary lib;
  return lib;
}

bool FileExists(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

}  // namespace

struct Font::Face {
  int px = 0;
  TTF_Font* font = nullptr;
  int ascent = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

std::string Font::RegularPath() { return Library().regularPath; }
std::string Font::BoldPath() { return Library().boldPath; }

bool Font::Available(std::string* error) {
  const auto& lib = Library();
  for (const std::string* p : {&lib.regularPath, &lib.boldPath})
    if (!FileExists(*p)) {
      if (error)
        *error = fmt::format(
            "Font missing: {} was not found; the game draws its text with DejaVu Sans. Install it with: "
            "apt-get install fonts-dejavu-core",
            *p);
      return false;
    }
  return true;
}

void Font::SetFontPaths(std::string regular, std::string bold) {
  auto& lib = Library();
  lib.fonts.clear();
  lib.regularPath = regular.empty() ? kDefaultRegular : std::move(regular);
  lib.boldPath = bold.empty() ? kDefaultBold : std::move(bold);
  lib.loaded = lib.ok = false;
  lib.regular.Unmap();
  lib.bold.Unmap();
}

long long Font::glyphsRendered() { return g_glyphs; }

Font& Font::Get(float size, bool bold) {
  const int px =
      std::max(1, static_cast<int>(std::lround(std::isfinite(size) ? std::min(size, 2000.0f) : 1.0f)));
  auto& fonts = Library().fonts;
  auto& slot = fonts[{px, bold}];
  if (!slot) slot.reset(new Font(px, bold));
  return *slot;
}

void Font::ClearCache() { Library().fonts.clear(); }

Font::Font(int size, bool bold) : size_(size), bold_(bold) {
  font_ = Library().Open(bold, size);
  if (font_) {
    ascent_ = static_cast<float>(TTF_FontAscent(font_));
    descent_ = static_cast<float>(-TTF_FontDescent(font_));
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_));
  } else {
    // No font: keep layout sensible so pages still place their pieces.
    ascent_ = 0.93f * static_cast<float>(size);
    descent_ = 0.24f * static_cast<float>(size);
    lineHeight_ = 1.17f * static_cast<float>(size);
  }
}

Font::~Font() {
  faces_.clear();
  if (font_) TTF_CloseFont(font_);
}

float Font::Advance(char32_t cp, char32_t prev) const {
  float k = prev ? Kerning(prev, cp) : 0.0f;
  if (auto it = advances_.find(cp); it != advances_.end()) return k + it->second;
  float adv = 0.6f * static_cast<float>(size_);
  if (font_) {
    int minx, maxx, miny, maxy, a;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0)
      adv = static_cast<float>(a);
  }
  advances_.emplace(cp, adv);
  return k + adv;
}

float Font::Kerning(char32_t prev, char32_t cp) const {
  if (!font_ || !prev) return 0;
  const std::uint64_t key = (static_cast<std::uint64_t>(prev) << 32) | cp;
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  const float k = static_cast<float>(
      TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(prev), static_cast<Uint32>(cp)));
  kerning_.emplace(key, k);
  return k;
}

float Font::Measure(std::string_view utf8) const {
  float w = 0;
  char32_t prev = 0;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    w += Advance(cp, prev);
    prev = cp;
  }
  return w;
}

bool Font::HasGlyph(char32_t cp) const {
  return font_ && TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp));
}

Font::Face& Font::FaceAt(int pixelSize) const {
  for (auto& f : faces_)
    if (f->px == pixelSize) return *f;
  auto face = std::make_unique<Face>();
  face->px = pixelSize;
  face->font = pixelSize == size_ ? nullptr : Library().Open(bold_, pixelSize);
  TTF_Font* f = face->font ? face->font : (pixelSize == size_ ? font_ : nullptr);
  face->ascent = f ? TTF_FontAscent(f) : 0;
  faces_.push_back(std::move(face));
  return *faces_.back();
}

const Glyph& Font::GlyphAt(char32_t cp, int pixelSize) const {
  Face& face = FaceAt(pixelSize);
  if (auto it = face.glyphs.find(cp); it != face.glyphs.end()) return it->second;
  Glyph g;
  TTF_Font* f = face.font ? face.font : (pixelSize == size_ ? font_ : nullptr);
  if (f) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv);
    g.advance = static_cast<float>(adv);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
      ++g_glyphs;
      // Keep only the inked box: smaller pictures draw faster.
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
          if (row[x] >> 24) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      }
      if (x1 >= x0 && y1 >= y0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
          const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) +
                                                                   (y + y0) * s->pitch);
          std::copy(row + x0, row + x0 + w, px.begin() + static_cast<std::ptrdiff_t>(y) * w);
        }
        g.texture = Texture::FromPixels(w, h, px.data(), "glyph");
        // The glyph surface starts at the pen (moved right by a negative left bearing) and its
        // top row is the face's ascent line.
        const int penX = minx < 0 ? -minx : 0;
        g.offsetX = static_cast<float>(x0 - penX);
        g.top = static_cast<float>(face.ascent - y0);
      }
      SDL_FreeSurface(s);
    }
  }
  return face.glyphs.emplace(cp, std::move(g)).first->second;
}

char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = 0;
  char32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<size_t>(len) > text.size()) {
    i = text.size();
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const unsigned char cc = byte(i + static_cast<size_t>(k));
    if ((cc & 0xC0) != 0x80) {
      i += static_cast<size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(len);
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace engine
