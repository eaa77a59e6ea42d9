// Sprites loaded by name from the resources folder, cached while held.
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/storage/Paths.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

class SpriteLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("render_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "bgimages");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699u);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "bgimages" / "theme1.png").c_str()), 0);
    SDL_FreeSurface(s);
    // The resources path is shared by the whole process, so the old one is kept here and put back
    // in TearDown for the tests that follow.
    saved = Paths::resourcesPath();
    Paths::SetResourcesPath(dir.string());
  }
  void TearDown() override {
    Paths::SetResourcesPath(saved);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::string saved;
};

TEST_F(SpriteLoaderTest, LoadsAPictureByNameAndCachesIt) {
  // The name has no extension and is relative to the resources folder. Holding the result in a is
  // what keeps it cached for the second load below.
  SpritePtr a = LoadSprite("bgimages/theme1");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->pixelSize(), Vector2(30, 20));
  // Sprites use 100 pixels to a world unit, so 30 x 20 pixels become 0.3 x 0.2.
  EXPECT_EQ(a->worldSize(), Vector2(0.3f, 0.2f));
  EXPECT_TRUE(rendertest::Near(a->texture()->GetPixel(5, 5), Color::FromRgb(0x336699)));
  const long long made = Texture::createdCount();
  EXPECT_EQ(LoadSprite("bgimages/theme1"), a);
  EXPECT_EQ(Texture::createdCount(), made);
}

// A renderer at half the design resolution or less loads the packaged half-size copy; the sprite
// keeps its name and its size in the world.
TEST_F(SpriteLoaderTest, HalfTheResolutionLoadsTheHalfSizeCopy) {
  std::filesystem::create_directories(dir / "bgimages" / "half");
  // Half of 30 x 20, so the pixel size alone tells which of the two files was loaded.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 15, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF996633u);
  ASSERT_EQ(IMG_SavePNG(s, (dir / "bgimages" / "half" / "theme1.png").c_str()), 0);
  SDL_FreeSurface(s);
  struct Case {
    int width, height;  // 0: no renderer
    Vector2 pixels;
  };
  // Half the 1080 x 1920 design is 540 x 960, which still takes the small copy; 541 x 962 is just
  // above it and takes the full one. With no renderer there is no output size to go by, and the
  // full picture is loaded.
  for (const Case& c : {Case{0, 0, {30, 20}}, Case{540, 960, {15, 10}}, Case{400, 960, {15, 10}},
                        Case{541, 962, {30, 20}}, Case{1080, 1920, {30, 20}}}) {
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    if (c.width > 0) renderer = std::make_unique<Renderer>(engine, CreateHeadlessBackend(c.width, c.height));
    // Released at the end of each pass, so the next size makes its own choice of file instead of
    // getting a sprite still held.
    SpritePtr sprite = LoadSprite("bgimages/theme1");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixelSize(), c.pixels) << c.width << "x" << c.height;
    // The small copy must count 50 pixels to a unit, 15 / 50 = 0.3, or scenes would shrink on
    // small screens.
    EXPECT_EQ(sprite->worldSize(), Vector2(0.3f, 0.2f)) << c.width << "x" << c.height;
    EXPECT_EQ(sprite->name(), "bgimages/theme1");
  }
}

TEST_F(SpriteLoaderTest, AMissingOrUnsafeNameGivesNullAndALogLine) {
  LogCapture log;
  EXPECT_EQ(LoadSprite("bgimages/none"), nullptr);
  EXPECT_TRUE(log.Contains("bgimages/none"));
  // A name that climbs out of the resources folder gives null like a missing one.
  EXPECT_EQ(LoadSprite("../outside"), nullptr);
}

TEST_F(SpriteLoaderTest, ACorruptPictureGivesNullAndALogLine) {
  { std::ofstream(dir / "bgimages" / "broken.png") << "not a png"; }
  LogCapture log;
  EXPECT_EQ(LoadSprite("bgimages/broken"), nullptr);
  // The line names the picture file itself, so the broken one can be found.
  EXPECT_TRUE(log.Contains("broken.png"));
}

}  // namespace
