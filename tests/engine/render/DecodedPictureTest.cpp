// A picture with a copy decoded at build time loads from the copy; a copy that is damaged, cut
// short, not a copy or made from another version of the PNG is refused with one warning, and the
// PNG is decoded instead, as it is when there is no copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DecodedPicture.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 5, kH = 3;
constexpr std::uint32_t kPngPixel = 0x80336699u;   // translucent: the PNG is not opaque
constexpr std::uint32_t kCopyPixel = 0xFF112233u;  // unlike the PNG's, to tell which was loaded

class DecodedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetResourcesPath(dir_ / "assets/Resources");
    fs::create_directories(dir_ / "assets/Resources/pictures");
    const std::vector<std::uint32_t> pixels(kW * kH, kPngPixel);
    std::string error;
    ASSERT_TRUE(WritePng(png_, kW, kH, pixels.data(), kW, &error)) << error;
  }
  void TearDown() override { Paths::SetResourcesPath(saved_); }

  // The copy as the build writes it, of the PNG's bytes (or of others, for a copy made earlier).
  void WriteCopy(const std::string& fromBytes) {
    fs::create_directories(fs::path(copy_).parent_path());
    const std::vector<std::uint32_t> pixels(kW * kH, kCopyPixel);
    std::string error;
    ASSERT_TRUE(DecodedPicture::Write(copy_, fromBytes, kW, kH, true, pixels.data(), &error)) << error;
  }
  std::string PngBytes() const {
    std::ifstream in(png_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  const std::string saved_ = Paths::resourcesPath();
  test::TempDir dir_;
  const std::string png_ = dir_ / "assets/Resources/pictures/a.png";
  const std::string copy_ = dir_ / "assets-decoded/pictures/a.argb";
};

TEST_F(DecodedPictureTest, CopyPathMirrorsTheResourcesBesideTheAssetRoot) {
  EXPECT_EQ(DecodedPicture::CopyPath(png_), copy_);
  EXPECT_EQ(DecodedPicture::CopyPath(dir_ / "assets/Resources/./pictures/../pictures/a.png"), copy_);
  EXPECT_EQ(DecodedPicture::CopyPath(dir_ / "elsewhere/a.png"), "");
  EXPECT_EQ(DecodedPicture::CopyPath(dir_ / "assets/Resources/../a.png"), "");
}

TEST_F(DecodedPictureTest, AUsableCopyIsLoadedInsteadOfThePng) {
  WriteCopy(PngBytes());
  LogCapture log;
  const std::shared_ptr<Texture> t = Texture::FromFile(png_);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), kW);
  EXPECT_EQ(t->height(), kH);
  EXPECT_EQ(t->pixelView().pixels[kW * kH - 1], kCopyPixel);
  EXPECT_TRUE(t->opaque());  // the copy's flag
  EXPECT_TRUE(log.Lines().empty());
  // Pixels dropped and made again come from the copy too.
  t->DropPixels();
  ASSERT_TRUE(t->EnsurePixels());
  EXPECT_EQ(t->pixelView().pixels[0], kCopyPixel);
}

TEST_F(DecodedPictureTest, AnUnusableCopyFallsBackToThePngWithOneWarning) {
  auto patch = [this](std::streamoff at, char byte) {
    std::fstream f(copy_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.put(byte);
  };
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* reason;  // in the warning; null: no copy
  };
  const Case cases[] = {
      {"no copy", [] {}, nullptr},  // first: the missing folder is said once
      {"a pixel damaged", [&] { patch(48 + 7, 0x5A); }, "its pixels are damaged"},
      {"cut short", [&] { fs::resize_file(copy_, fs::file_size(copy_) - 4); }, "cut short"},
      {"not a copy", [&] { patch(0, 'X'); }, "not a decoded picture"},
      {"its size damaged", [&] { patch(12, 9); }, "cut short or too long"},
      {"made from another PNG", [&] { WriteCopy(PngBytes() + "x"); }, "another version of the PNG"},
      {"a folder in its place",
       [&] {
         fs::remove(copy_);
         fs::create_directory(copy_);
       },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "assets-decoded");
    if (c.reason) WriteCopy(PngBytes());
    c.spoil();
    LogCapture log;
    const std::shared_ptr<Texture> t = Texture::FromFile(png_);
    ASSERT_TRUE(t) << c.what;
    EXPECT_EQ(t->pixelView().pixels[kW * kH - 1], kPngPixel) << c.what;
    EXPECT_FALSE(t->opaque()) << c.what;
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    if (!c.reason) {
      EXPECT_NE(lines[0].find(dir_ / "assets-decoded"), std::string::npos) << lines[0];
      continue;
    }
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.what << ": " << lines[0];
    EXPECT_NE(lines[0].find(png_), std::string::npos) << c.what << ": " << lines[0];
  }
}

}  // namespace
}  // namespace engine
