// Pictures decoded by the engine's own PNG reader: every colour type and depth gives the pixels
// SDL_image gives for the same file and the right opaque flag; bad files give one error; pixels
// written as a PNG read back the same.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Texture.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

// Wide enough for the four-pixel steps of the RGB path and a remainder, rows unlike each other.
constexpr int kW = 7, kH = 3;

// Six colours repeated over the picture's kW x kH pixels.
std::vector<std::uint32_t> Tile(const std::vector<std::uint32_t>& six) {
  // The pattern of six does not divide the row of seven, so each row starts one colour later: row
  // 1 begins at i = 7 with colour 1 and row 2 at i = 14 with colour 2. A reader that repeats,
  // skips or flips rows therefore gives different pixels.
  std::vector<std::uint32_t> out(static_cast<size_t>(kW) * kH);
  for (size_t i = 0; i < out.size(); ++i) out[i] = six[i % six.size()];
  return out;
}

// How a test picture is stored in its file.
struct Storage {
  int colorType;
  // Bits a sample. The defaults let a case name only what differs: {PNG_COLOR_TYPE_RGB} is plain
  // 8-bit, unkeyed and not interlaced.
  int depth = 8;
  bool keyed = false;  // a tRNS chunk: the colour (or palette entries) whose alpha is below 255
  bool interlaced = false;
};

// The bytes of one sample given as an 8-bit value. At 16 bits both bytes are equal, so byte order
// does not matter and cutting back to 8 bits gives v8 again. Below 8 bits the top bits move to the
// low end of a whole byte, as 0xAA at 4 bits becomes 0x0A; png_set_packing later joins such bytes.
std::vector<png_byte> Sample(int depth, unsigned v8) {
  if (depth == 16) return {static_cast<png_byte>(v8), static_cast<png_byte>(v8)};  // v * 257
  return {static_cast<png_byte>(v8 >> (8 - depth))};
}

// Writes kW x kH pixels (0xAARRGGBB) in the given storage with libpng. Grey storage takes the
// red channel; palette storage numbers the distinct colours; sub-byte depths keep the top bits.
bool WriteStored(const std::string& path, const Storage& st, const std::vector<std::uint32_t>& argb) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a non-zero value instead of returning a
  // code, so the clean-up for a failed write sits in this branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kW, kH, st.depth, st.colorType,
               st.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<std::uint32_t> palette;
  std::vector<png_byte> palAlpha;
  if (st.colorType == PNG_COLOR_TYPE_PALETTE) {
    // Entries are kept in order of first appearance and compared with their alpha, so one RGB with
    // two alphas takes two entries. The six test colours hold one repeat and give five entries,
    // few enough for 4-bit indexes.
    for (std::uint32_t p : argb)
      if (std::find(palette.begin(), palette.end(), p) == palette.end()) palette.push_back(p);
    std::vector<png_color> colours;
    for (std::uint32_t p : palette) {
      colours.push_back(
          {static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p)});
      palAlpha.push_back(static_cast<png_byte>(p >> 24));
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    // Without this chunk the alpha of the palette entries is lost and the file reads as opaque. An
    // all-opaque palette can still be keyed: the chunk then holds only 255s.
    if (st.keyed) png_set_tRNS(png, info, palAlpha.data(), static_cast<int>(palAlpha.size()), nullptr);
  } else if (st.keyed) {
    // Grey and RGB files can mark just one colour as clear, so all clear pixels passed in must
    // share it; with several, the last one found becomes the key.
    png_color_16 key{};
    for (std::uint32_t p : argb)
      if ((p >> 24) == 0) {
        // The key has to be in the same units as the stored samples or it matches nothing, so it
        // is scaled as Sample scales: 0x33 becomes 0x3333 at 16 bits and 0x3 at 4 bits.
        const int scale = st.depth == 16 ? 257 : 1;
        const int shift = st.depth < 8 ? 8 - st.depth : 0;
        key.red = static_cast<png_uint_16>((((p >> 16) & 0xFF) >> shift) * scale);
        key.green = static_cast<png_uint_16>((((p >> 8) & 0xFF) >> shift) * scale);
        key.blue = static_cast<png_uint_16>(((p & 0xFF) >> shift) * scale);
        key.gray = key.red;
      }
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  // The rows below hold one sample per byte whatever the depth. This makes libpng pack them, so
  // seven 4-bit samples go into a four-byte row.
  if (st.depth < 8) png_set_packing(png);
  std::vector<std::vector<png_byte>> rows(kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t p = argb[static_cast<size_t>(y * kW + x)];
      const unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      auto put = [&](unsigned v) {
        for (png_byte byte : Sample(st.depth, v)) rows[y].push_back(byte);
      };
      switch (st.colorType) {
        case PNG_COLOR_TYPE_PALETTE:
          // The search always succeeds because the palette was built from these same pixels. The
          // index is pushed as one byte, without Sample, since it is a number and must not lose
          // its low bits.
          rows[y].push_back(
              static_cast<png_byte>(std::find(palette.begin(), palette.end(), p) - palette.begin()));
          break;
        case PNG_COLOR_TYPE_GRAY:
          put(r);
          break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
          put(r), put(a);
          break;
        case PNG_COLOR_TYPE_RGB:
          // Alpha is dropped here; in a keyed file the tRNS colour brings the clear pixels back.
          put(r), put(g), put(b);
          break;
        default:
          put(r), put(g), put(b), put(a);
          break;
      }
    }
  // Taken only once all rows are full, because push_back may move a row's storage and leave an
  // earlier pointer dangling.
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // This call makes the seven Adam7 passes itself, so interlaced and plain files share the same
  // rows.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may only reach the disk at the close, so its result counts as part of the
  // write.
  return std::fclose(f) == 0;
}

// The same file through SDL_image, converted to ARGB8888.
std::vector<std::uint32_t> ThroughSdlImage(const std::string& path) {
  // A file SDL_image cannot load gives an empty vector, which fails the caller's comparison.
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::vector<std::uint32_t> out;
  // SDL's pitch is in bytes and may exceed four times the width, so the row offset is added to a
  // char pointer before the cast to pixels.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      out.push_back(
          reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch)[x]);
  SDL_FreeSurface(s);
  return out;
}

// Copies the texture's pixels into rows with no gap, ready to compare with a Tile. The stride here
// counts pixels, unlike the byte pitch of an SDL surface.
std::vector<std::uint32_t> TexturePixels(const Texture& t) {
  std::vector<std::uint32_t> out;
  const pixels::PixelView v = t.pixelView();
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) out.push_back(v.pixels[y * v.stride + x]);
  return out;
}

class PngFileTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return dir / name; }
  engine::test::TempDir dir;
};

TEST_F(PngFileTest, EveryStorageDecodesToTheSamePixelsAsSdlImage) {
  const std::vector<std::uint32_t> colours =
      Tile({0xFF3366CC, 0xFF000000, 0xFFFFFFFF, 0xFFCC6633, 0xFF3366CC, 0xFF10E080});
  // Each level has two equal hex digits, so 4-bit storage loses nothing: 0xAA is stored as 0xA,
  // and 0xA * 17 is 0xAA again.
  const std::vector<std::uint32_t> greys =
      Tile({0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF, 0xFF555555, 0xFF000000});
  // The key colour: black becomes clear wherever it is stored.
  const std::vector<std::uint32_t> colourKeyed =
      Tile({0xFF3366CC, 0x00000000, 0xFFFFFFFF, 0xFFCC6633, 0xFF3366CC, 0xFF10E080});
  const std::vector<std::uint32_t> greyKeyed =
      Tile({0x00000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF, 0xFF555555, 0x00000000});
  // One half-clear colour, and one fully clear colour that still has red, green and blue, which is
  // what the visible() step below is for.
  const std::vector<std::uint32_t> translucent =
      Tile({0xFF3366CC, 0xFF000000, 0x80FFFFFF, 0xFFCC6633, 0xFF3366CC, 0x0010E080});
  const std::vector<std::uint32_t> greyTranslucent =
      Tile({0xFF000000, 0xFF555555, 0xFFAAAAAA, 0x40FFFFFF, 0xFF555555, 0xFF000000});
  struct Case {
    const char* what;
    Storage storage;
    std::vector<std::uint32_t> pixels;
    // The flag expected from the pixels, not from the format: RGBA storage with every alpha at 255
    // must still count as opaque.
    bool opaque;
    // SDL_image turns a grey file with a transparent level into wrong colours; ours keeps the greys.
    bool asSdlImage = true;
  };
  const Case cases[] = {
      {"RGB", {PNG_COLOR_TYPE_RGB}, colours, true},
      {"RGB, 16 bits a sample", {PNG_COLOR_TYPE_RGB, 16}, colours, true},
      {"RGB, interlaced", {PNG_COLOR_TYPE_RGB, 8, false, true}, colours, true},
      {"RGB with a transparent colour", {PNG_COLOR_TYPE_RGB, 8, true}, colourKeyed, false},
      {"RGBA, every pixel opaque", {PNG_COLOR_TYPE_RGB_ALPHA}, colours, true},
      {"RGBA, translucent pixels", {PNG_COLOR_TYPE_RGB_ALPHA}, translucent, false},
      {"RGBA, 16 bits, interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, true}, translucent, false},
      {"grey", {PNG_COLOR_TYPE_GRAY}, greys, true},
      {"grey, 4 bits", {PNG_COLOR_TYPE_GRAY, 4}, greys, true},
      {"grey, 16 bits", {PNG_COLOR_TYPE_GRAY, 16}, greys, true},
      {"grey with a transparent level", {PNG_COLOR_TYPE_GRAY, 8, true}, greyKeyed, false, false},
      {"grey and alpha", {PNG_COLOR_TYPE_GRAY_ALPHA}, greyTranslucent, false},
      {"palette", {PNG_COLOR_TYPE_PALETTE}, colours, true},
      {"palette, 4 bits", {PNG_COLOR_TYPE_PALETTE, 4}, colours, true},
      {"palette with a clear entry", {PNG_COLOR_TYPE_PALETTE, 8, true}, colourKeyed, false},
      {"palette with translucent entries", {PNG_COLOR_TYPE_PALETTE, 8, true}, translucent, false},
      {"palette whose entries are all opaque", {PNG_COLOR_TYPE_PALETTE, 8, true}, colours, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = File("picture" + std::to_string(n++) + ".png");
    ASSERT_TRUE(WriteStored(path, c.storage, c.pixels));
    const std::shared_ptr<Texture> t = Texture::FromFile(path);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->width(), kW);
    ASSERT_EQ(t->height(), kH);
    const std::vector<std::uint32_t> got = TexturePixels(*t);
    // A clear pixel's colour is not compared: the readers may differ where nothing shows.
    auto visible = [](std::vector<std::uint32_t> v) {
      for (std::uint32_t& p : v)
        if ((p >> 24) == 0) p = 0;
      return v;
    };
    // Compared with the source pixels as well as with SDL_image, so a mistake that both readers
    // share would still show.
    EXPECT_EQ(visible(got), visible(c.pixels));
    if (c.asSdlImage) {
      EXPECT_EQ(visible(got), visible(ThroughSdlImage(path)));
    }
    EXPECT_EQ(t->opaque(), c.opaque);
    // Rows wider than the picture (a locked texture's pitch) get the same pixels, the rest untouched.
    PngReader reader;
    ASSERT_TRUE(reader.Open(path)) << reader.error();
    // Eight pixels a row for a picture of seven; the filler shows whether the reader writes past
    // the end of a row.
    std::vector<std::uint32_t> wide(static_cast<size_t>(kW + 1) * kH, 0x12345678u);
    ASSERT_TRUE(reader.Read(wide.data(), kW + 1)) << reader.error();
    for (int y = 0; y < kH; ++y) {
      // Row y starts at 8 * y in the wide buffer and at 7 * y in the packed one.
      EXPECT_EQ(std::vector<std::uint32_t>(wide.begin() + y * (kW + 1), wide.begin() + y * (kW + 1) + kW),
                std::vector<std::uint32_t>(got.begin() + y * kW, got.begin() + (y + 1) * kW))
          << "row " << y;
      EXPECT_EQ(wide[static_cast<size_t>(y * (kW + 1) + kW)], 0x12345678u) << "row " << y;
    }
    // The alpha tells the top row from the bottom in some cases: the translucent tile starts with
    // alpha 0xFF, while its bottom-left pixel is i = 14, colour 2, with alpha 0x80.
    const Color first = t->GetPixel(0, 0);
    EXPECT_EQ(first.a, static_cast<float>(c.pixels[0] >> 24) / 255.0f) << "the top row comes first";
  }
}

TEST_F(PngFileTest, AFileThatIsNotAWholePngGivesOneErrorAndNoTexture) {
  const std::string good = File("good.png");
  ASSERT_TRUE(WriteStored(good, {PNG_COLOR_TYPE_RGB}, std::vector<std::uint32_t>(kW * kH, 0xFF336699u)));
  std::ifstream in(good, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    std::string contents;  // empty: no file at all
  };
  std::string damaged = bytes;
  damaged[damaged.size() / 2] ^= 0x5A;  // inside the image data: a CRC or inflate error
  // The first 20 bytes are the 8-byte signature, the header chunk's length and type, and 4 of its
  // 13 data bytes. Cutting 20 from the end takes the 12-byte IEND chunk and 8 bytes of the image
  // data chunk before it.
  const Case cases[] = {
      {"missing", ""},
      {"not a picture", "plain text, long enough to hold a signature"},
      {"only the signature", bytes.substr(0, 8)},
      {"cut short in the header", bytes.substr(0, 20)},
      {"cut short in the image data", bytes.substr(0, bytes.size() - 20)},
      {"damaged image data", damaged},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = File("bad" + std::to_string(n++) + ".png");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the load.
    if (!c.contents.empty()) std::ofstream(path, std::ios::binary) << c.contents;
    // Made anew for each case, so the count below covers this load alone.
    LogCapture log;
    EXPECT_FALSE(Texture::FromFile(path));
    const auto lines = log.Lines();
    // Fatal on purpose: lines[0] below needs a line to exist. Two lines would mean that two layers
    // reported the same failure.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Picture not loaded: " + path + " ("), std::string::npos) << lines[0];
  }
}

TEST_F(PngFileTest, AFileTextureDroppedAfterUploadReloadsTheSamePixels) {
  const std::string path = File("reload.png");
  const std::vector<std::uint32_t> pixels =
      Tile({0xFF102030, 0x80405060, 0x00000000, 0xFFFFFFFF, 0xFF000000, 0x20A0B0C0});
  ASSERT_TRUE(WriteStored(path, {PNG_COLOR_TYPE_RGB_ALPHA}, pixels));
  const std::shared_ptr<Texture> t = Texture::FromFile(path);
  ASSERT_TRUE(t);
  t->DropPixels();
  EXPECT_FALSE(t->surface());
  // Reading a pixel while none are held gives clear, not a crash or a stale colour.
  EXPECT_EQ(t->GetPixel(0, 0), Color::Clear());
  ASSERT_TRUE(t->EnsurePixels());
  // Compared without visible(), which works because the one clear pixel here has zero in all its
  // channels.
  EXPECT_EQ(TexturePixels(*t), pixels);
  std::filesystem::remove(path);
  // The pixels were loaded again above, so they must be dropped once more or EnsurePixels would
  // have no need of the deleted file.
  t->DropPixels();
  LogCapture log;
  EXPECT_FALSE(t->EnsurePixels());
  EXPECT_TRUE(log.Contains("Picture not reloaded: " + path)) << "a reload that fails says so";
}

TEST_F(PngFileTest, WrittenPixelsReadBackTheSame) {
  // A stride wider than the picture: only the first kW pixels of each row are written.
  const int stride = kW + 2;
  std::vector<std::uint32_t> rows(static_cast<size_t>(stride) * kH, 0xDEADBEEFu);
  const std::vector<std::uint32_t> pixels =
      Tile({0xFF102030, 0x80405060, 0x00FFFFFF, 0xFFFFFFFF, 0xFF000000, 0x20A0B0C0});
  // Row y goes to 9 * y, leaving two filler pixels after it. If the writer took the rows as
  // packed, the filler would turn up at the start of row 1.
  for (int y = 0; y < kH; ++y) std::copy_n(pixels.begin() + y * kW, kW, rows.begin() + y * stride);
  const std::string path = File("shot.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, kW, kH, rows.data(), stride, &error)) << error;
  PngReader reader;
  ASSERT_TRUE(reader.Open(path)) << reader.error();
  // Known from the header after Open, before any pixel is read.
  EXPECT_FALSE(reader.opaqueByFormat()) << "alpha is stored";
  std::vector<std::uint32_t> back(pixels.size());
  ASSERT_TRUE(reader.Read(back.data(), kW)) << reader.error();
  // An exact match, so the clear pixel 0x00FFFFFF must keep its white: colours are stored as they
  // are, not multiplied by alpha.
  EXPECT_EQ(back, pixels);
  EXPECT_EQ(ThroughSdlImage(path), pixels) << "other readers see the same picture";
}

TEST_F(PngFileTest, AScreenshotThatCannotBeWrittenIsReported) {
  const std::uint32_t pixels[kW * kH] = {};
  // The parent folder does not exist, so the file cannot be opened for writing.
  const std::string path = File("no-such-folder/shot.png");
  LogCapture log;
  EXPECT_FALSE(SavePixelsPng(path, kW, kH, pixels));
  EXPECT_TRUE(log.Contains("Screenshot " + path + " not written")) << ::testing::PrintToString(log.Lines());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace engine
