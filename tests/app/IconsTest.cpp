// Every icon the game names has its file, and each file parses and rasterises at a small and a
// large size with the look its kind promises (white glyphs can be tinted; pictures have colour).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/prefabs/Icons.h"
#include "engine/render/SvgSprite.h"
#include "engine/storage/Paths.h"

namespace {

namespace fs = std::filesystem;

class IconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Paths::resourcesPath();
    engine::Paths::SetAssetRoot(WW_ASSET_DIR);
    engine::ClearSvgSpriteCache();
  }
  void TearDown() override {
    engine::ClearSvgSpriteCache();
    engine::Paths::SetResourcesPath(saved_);
  }
  std::string saved_;
};

struct Coverage {
  float ink = 0;     // the sum of alpha: how many pixels' worth is drawn
  int visible = 0;   // pixels with some alpha
  int coloured = 0;  // visible and not white
  bool clearCorner = false;
};

Coverage Measure(const engine::Texture& t) {
  Coverage c;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const engine::Color p = t.GetPixel(x, y);
      c.ink += p.a;
      if (p.a < 0.1f) continue;
      ++c.visible;
      if (p.r < 0.95f || p.g < 0.95f || p.b < 0.95f) ++c.coloured;
    }
  c.clearCorner = t.GetPixel(0, 0).a < 0.05f;
  return c;
}

TEST_F(IconsTest, EveryIconRasterisesSmallAndLargeWithTheLookOfItsKind) {
  for (app::Icon icon : app::AllIcons()) {
    const std::string name(app::IconName(icon));
    SCOPED_TRACE(name);
    EXPECT_EQ(app::IconByName(name), icon);
    for (int pixels : {24, 160}) {
      SCOPED_TRACE(pixels);
      engine::SpritePtr sprite = app::IconSprite(icon, pixels);
      ASSERT_TRUE(sprite);
      const engine::Vector2 size = sprite->pixelSize();
      EXPECT_NEAR(std::max(size.x, size.y), static_cast<float>(pixels), 1);
      const Coverage c = Measure(*sprite->texture());
      // Something is drawn: a file can parse and still draw nothing the reader understands.
      EXPECT_GT(c.ink, size.x * size.y * 0.05f);
      EXPECT_TRUE(c.clearCorner) << "an icon is a shape, not a filled box";
      if (app::IsGlyph(icon))
        EXPECT_EQ(c.coloured, 0) << "glyphs are white so the caller's colour tints them";
      else
        EXPECT_GT(c.coloured, c.visible / 2) << "pictures carry their own colours";
    }
  }
}

TEST_F(IconsTest, TheFolderHoldsExactlyTheNamedIcons) {
  std::set<std::string> named, found;
  for (app::Icon icon : app::AllIcons()) named.insert(std::string(app::IconName(icon)) + ".svg");
  for (const auto& entry : fs::directory_iterator(fs::path(engine::Paths::resourcesPath()) / "icons"))
    found.insert(entry.path().filename().string());
  EXPECT_EQ(found, named);
}

}  // namespace
