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
    dir = std::filesystem::temp_directory_path() / ("render_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "bgimages");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699u);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "bgimages" / "theme1.png").c_str()), 0);
    SDL_FreeSurface(s);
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
  SpritePtr a = LoadSprite("bgimages/theme1");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->pixelSize(), Vector2(30, 20));
  EXPECT_EQ(a->worldSize(), Vector2(0.3f, 0.2f));
  EXPECT_TRUE(rendertest::Near(a->texture()->GetPixel(5, 5), Color::FromRgb(0x336699)));
  const long long made = Texture::createdCount();
  EXPECT_EQ(LoadSprite("bgimages/theme1"), a);
  EXPECT_EQ(Texture::createdCount(), made);
}

TEST_F(SpriteLoaderTest, AMissingOrUnsafeNameGivesNullAndALogLine) {
  LogCapture log;
  EXPECT_EQ(LoadSprite("bgimages/none"), nullptr);
  EXPECT_TRUE(log.Contains("bgimages/none"));
  EXPECT_EQ(LoadSprite("../outside"), nullptr);
}

TEST_F(SpriteLoaderTest, ACorruptPictureGivesNullAndALogLine) {
  { std::ofstream(dir / "bgimages" / "broken.png") << "not a png"; }
  LogCapture log;
  EXPECT_EQ(LoadSprite("bgimages/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.png"));
}

}  // namespace
