#include "engine/render/Font.h"

#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <list>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/GlyphBudget.h"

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

// FreeType's handles, each freed by its own call.
struct LibraryFree {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceFree {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct SizeFree {
  void operator()(FT_Size size) const { FT_Done_Size(size); }
};
using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryFree>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceFree>;
using SizeHandle = std::unique_ptr<FT_SizeRec_, SizeFree>;

// Outlines hinted to the pixel grid: whole-pixel advances and crisp stems at small sizes.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// 26.6 fixed point to whole pixels, rounded up (the font's metrics are never cut short).
int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

std::string Describe(FT_Error error) {
  const char* text = FT_Error_String(error);
  return text ? fmt::format("{} (FreeType error {})", text, error) : fmt::format("FreeType error {}", error);
}

// One weight: its file, mapped once, and one FreeType face on it; each size of the weight is an
// FT_Size of that face.
struct Weight {
  std::string path;
  MappedFile file;
  FaceHandle face;
  bool failed = false;  // reported once; text in this weight then draws nothing
};

// Glyph pictures by last use, across every font and size. Text scaled in and out passes through
// many pixel sizes, and each size keeps its own pictures: past the budget the least recently drawn
// go (and are made again when next drawn), so a long run's cache stops growing.
struct GlyphEntry;
using GlyphMap = std::unordered_map<char32_t, GlyphEntry>;
struct GlyphUse {
  GlyphMap* glyphs;
  char32_t cp;
  size_t bytes;
};
struct GlyphEntry {
  Glyph glyph;
  std::list<GlyphUse>::iterator use;  // end() for blank glyphs, which hold no picture
};

// Owns FreeType, both weights and every Font. Members go in reverse order: the fonts (and their
// sizes) first, then the faces, FreeType, and last the mapped files the faces read from.
struct FontLibrary {
  Weight regular{kDefaultRegular, {}, {}, false}, bold{kDefaultBold, {}, {}, false};
  bool loaded = false, ok = false;
  LibraryHandle freetype;
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;
  std::list<GlyphUse> glyphUse;  // most recently drawn first
  size_t glyphBytes = 0;

  ~FontLibrary() { Reset(); }

  // Frees everything (in the order above); the next font starts FreeType again.
  void Reset() {
    glyphUse.clear();
    glyphBytes = 0;
    fonts.clear();
    for (Weight* w : {&regular, &bold}) {
      w->face.reset();
      w->failed = false;
    }
    freetype.reset();
    regular.file.Unmap();
    bold.file.Unmap();
    loaded = ok = false;
  }

  bool Ensure() {
    if (loaded) return ok;
    loaded = true;
    std::string error;
    if (!Font::Available(&error)) {
      Log::Error(error);
      return ok = false;
    }
    FT_Library library = nullptr;
    if (const FT_Error e = FT_Init_FreeType(&library)) {
      Log::Errorf("Text cannot be drawn: the font library did not start ({}).", Describe(e));
      return ok = false;
    }
    freetype.reset(library);
    if (!regular.file.Map(regular.path) || !bold.file.Map(bold.path)) {
      Log::Errorf(
          "Text cannot be drawn: {} or {} could not be read. Reinstall them with: apt-get install "
          "--reinstall fonts-dejavu-core",
          regular.path, bold.path);
      return ok = false;
    }
    return ok = true;
  }

  // The weight's face, opened on first use (the bold file is parsed only when bold text is drawn).
  FT_Face FaceOf(bool isBold) {
    if (!Ensure()) return nullptr;
    Weight& w = isBold ? bold : regular;
    if (w.face || w.failed) return w.face.get();
    FT_Face face = nullptr;
    const FT_Error e = FT_New_Memory_Face(freetype.get(), static_cast<const FT_Byte*>(w.file.data()),
                                          static_cast<FT_Long>(w.file.size()), 0, &face);
    if (e || !FT_IS_SCALABLE(face)) {
      if (face) FT_Done_Face(face);
      w.failed = true;
      Log::Errorf(
          "Text cannot be drawn: {} is not a font that can be read ({}). Reinstall it with: apt-get "
          "install --reinstall fonts-dejavu-core",
          w.path, e ? Describe(e) : std::string("no outlines"));
      return nullptr;
    }
    w.face.reset(face);
    return face;
  }

  // A size of the weight's face at px pixels per em, or null (logged) when it cannot be made.
  SizeHandle Open(bool isBold, int px) {
    FT_Face face = px > 0 ? FaceOf(isBold) : nullptr;
    if (!face) return nullptr;
    FT_Size raw = nullptr;
    FT_Error e = FT_New_Size(face, &raw);
    SizeHandle size(e ? nullptr : raw);
    if (!e) e = FT_Activate_Size(raw);
    // At 72 dpi a point is a pixel: px pixels per em.
    if (!e) e = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(px) * 64, 0, 0);
    if (e) {
      Log::Errorf("Font {} at {} px not opened: {}", (isBold ? bold : regular).path, px, Describe(e));
      return nullptr;
    }
    return size;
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

// The font at one pixel size: a size of the weight's face, and the glyph pictures made at it.
struct Font::Face {
  int px = 0;
  SizeHandle size;  // null when the font could not be opened
  GlyphMap glyphs;

  // FreeType's face with this size active (every size of a weight shares the face), or null.
  FT_Face Activate() const {
    if (!size || FT_Activate_Size(size.get()) != 0) return nullptr;
    return size->face;
  }
  // Loads cp's glyph (the box glyph when the font lacks it) into the face's slot.
  FT_GlyphSlot Load(char32_t cp) const {
    FT_Face face = Activate();
    if (!face || FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), kLoadFlags) != 0) return nullptr;
    return face->glyph;
  }
};

std::string Font::RegularPath() { return Library().regular.path; }
std::string Font::BoldPath() { return Library().bold.path; }

bool Font::Available(std::string* error) {
  const auto& lib = Library();
  for (const std::string* p : {&lib.regular.path, &lib.bold.path})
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
  lib.Reset();
  lib.regular.path = regular.empty() ? kDefaultRegular : std::move(regular);
  lib.bold.path = bold.empty() ? kDefaultBold : std::move(bold);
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

void Font::ClearCache() { Library().Reset(); }

Font::Font(int size, bool bold) : size_(size), bold_(bold) {
  auto face = std::make_unique<Face>();
  face->px = size;
  face->size = Library().Open(bold, size);
  if (FT_Face f = face->Activate()) {
    valid_ = true;
    const FT_Fixed scale = f->size->metrics.y_scale;
    ascent_ = static_cast<float>(CeilPixels(FT_MulFix(f->ascender, scale)));
    descent_ = static_cast<float>(-CeilPixels(FT_MulFix(f->descender, scale)));
    lineHeight_ = static_cast<float>(CeilPixels(FT_MulFix(f->height, scale)));
  } else {
    // No font: keep layout sensible so pages still place their pieces.
    ascent_ = 0.93f * static_cast<float>(size);
    descent_ = 0.24f * static_cast<float>(size);
    lineHeight_ = 1.17f * static_cast<float>(size);
  }
  faces_.push_back(std::move(face));
}

Font::~Font() = default;

float Font::Advance(char32_t cp, char32_t prev) const {
  float k = prev ? Kerning(prev, cp) : 0.0f;
  if (auto it = advances_.find(cp); it != advances_.end()) return k + it->second;
  float adv = 0.6f * static_cast<float>(size_);
  if (const FT_GlyphSlot slot = faces_.front()->Load(cp))
    adv = static_cast<float>(CeilPixels(slot->metrics.horiAdvance));
  advances_.emplace(cp, adv);
  return k + adv;
}

float Font::Kerning(char32_t prev, char32_t cp) const {
  if (!valid_ || !prev) return 0;
  const std::uint64_t key = (static_cast<std::uint64_t>(prev) << 32) | cp;
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  float k = 0;
  FT_Face face = faces_.front()->Activate();
  FT_Vector delta{};
  // Kerning fitted to whole pixels, as the advances are.
  if (face && FT_HAS_KERNING(face) &&
      FT_Get_Kerning(face, FT_Get_Char_Index(face, prev), FT_Get_Char_Index(face, cp), FT_KERNING_DEFAULT,
                     &delta) == 0)
    k = static_cast<float>(delta.x >> 6);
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
  const FT_Face face = valid_ ? faces_.front()->size->face : nullptr;
  return face && FT_Get_Char_Index(face, cp) != 0;
}

Font::Face& Font::FaceAt(int pixelSize) const {
  for (auto& f : faces_)
    if (f->px == pixelSize) return *f;
  auto face = std::make_unique<Face>();
  face->px = pixelSize;
  if (valid_) face->size = Library().Open(bold_, pixelSize);
  faces_.push_back(std::move(face));
  return *faces_.back();
}

const Glyph& Font::GlyphAt(char32_t cp, int pixelSize) const {
  Face& face = FaceAt(pixelSize);
  auto& lib = Library();
  if (auto it = face.glyphs.find(cp); it != face.glyphs.end()) {
    if (it->second.use != lib.glyphUse.end())
      lib.glyphUse.splice(lib.glyphUse.begin(), lib.glyphUse, it->second.use);
    return it->second.glyph;
  }
  Glyph g;
  const FT_GlyphSlot slot = face.Load(cp);
  if (slot) g.advance = static_cast<float>(CeilPixels(slot->metrics.horiAdvance));
  if (slot && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
      slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    ++g_glyphs;
    const FT_Bitmap& bm = slot->bitmap;
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    const auto coverage = [&](int x, int y) {
      return bm.buffer[static_cast<std::ptrdiff_t>(y) * bm.pitch + x];
    };
    // Keep only the inked box: smaller pictures draw faster.
    int x0 = bw, y0 = bh, x1 = -1, y1 = -1;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x)
        if (coverage(x, y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    if (x1 >= x0 && y1 >= y0) {
      const int w = x1 - x0 + 1, h = y1 - y0 + 1;
      std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          px[static_cast<size_t>(y) * w + x] =
              (static_cast<std::uint32_t>(coverage(x + x0, y + y0)) << 24) | 0xFFFFFFu;
      g.texture = Texture::FromPixels(w, h, px.data(), "glyph");
      // bitmap_left and bitmap_top place the bitmap's top left corner from the pen on the baseline.
      g.offsetX = static_cast<float>(slot->bitmap_left + x0);
      g.top = static_cast<float>(slot->bitmap_top - y0);
    }
  }
  GlyphEntry& entry = face.glyphs.emplace(cp, GlyphEntry{std::move(g), lib.glyphUse.end()}).first->second;
  if (entry.glyph.texture) {
    const size_t bytes =
        static_cast<size_t>(entry.glyph.texture->width()) * entry.glyph.texture->height() * 4;
    lib.glyphUse.push_front({&face.glyphs, cp, bytes});
    entry.use = lib.glyphUse.begin();
    lib.glyphBytes += bytes;
    // The picture just made always stays: the caller draws it next.
    const size_t budget = GlyphBudget::Current();
    while (lib.glyphBytes > budget && lib.glyphUse.size() > 1) {
      const GlyphUse& old = lib.glyphUse.back();
      lib.glyphBytes -= old.bytes;
      old.glyphs->erase(old.cp);
      lib.glyphUse.pop_back();
    }
  }
  return entry.glyph;
}

size_t Font::glyphPictureBytes() { return Library().glyphBytes; }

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
