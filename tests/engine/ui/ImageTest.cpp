// Image fill amount, native size, layout sizes and shared materials.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Material.h"

namespace uitest {
namespace {

// Checks how an Image clamps its fill amount, takes its size from a sprite, reports layout sizes
// and shares a material. Each sprite is built from a white texture, so only its pixel size, pixels
// per unit and border matter. The expectations are read straight after each change with no Frame()
// between, so the image must answer from its current fields.
SpritePtr MakeSprite(int w, int h, float ppu = 100, Vector4 border = {0, 0, 0, 0}) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w * h), 0xFFFFFFFFu);
  return Sprite::Create(Texture::FromPixels(w, h, pixels.data(), "test"), {}, {0.5f, 0.5f}, ppu, border);
}

class ImageTest : public UiTest {};

TEST_F(ImageTest, FillAmountIsClampedToZeroToOne) {
  Image& image = ImageAt("Fill", canvasObject, {0, 0}, {10, 10});
  struct Case {
    float in, out;
  };
  // NaN needs its own care: comparisons with it are false, so a plain min/max clamp could let it
  // through instead of giving 0.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.6f, 1},
                 Case{std::numeric_limits<float>::infinity(), 1}, Case{std::nanf(""), 0}}) {
    image.SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << c.in;
  }
}

TEST_F(ImageTest, NativeSizeFollowsTheSpritesPixelsPerUnit) {
  Image& image = ImageAt("Icon", canvasObject, {0, 0}, {10, 10});
  image.rectTransform()->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  image.SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(image.rectTransform()->anchorMax(), Vector2(0.8f, 0.8f));

  image.sprite = MakeSprite(64, 32);
  image.SetNativeSize();
  // The stretched anchors collapse onto anchorMin, so the rectangle's size no longer depends on
  // its parent.
  EXPECT_EQ(image.rectTransform()->anchorMax(), Vector2(0.2f, 0.2f));
  EXPECT_EQ(image.rectTransform()->size(), Vector2(64, 32));

  image.sprite = MakeSprite(64, 32, 50);
  image.SetNativeSize();
  // Fewer pixels per unit make a larger image: 64 * 100 / 50 = 128 and 32 * 100 / 50 = 64.
  EXPECT_EQ(image.rectTransform()->size(), Vector2(128, 64));
}

TEST_F(ImageTest, LayoutSizeIsTheSpritesOrItsBorderWhenSliced) {
  Image& image = ImageAt("Icon", canvasObject, {0, 0}, {10, 10});
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(image.gameObject(), 0), 0);
  image.sprite = MakeSprite(60, 40, 100, {10, 5, 12, 7});
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(image.gameObject(), 0), 60);
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(image.gameObject(), 1), 0);
  image.type = Image::Type::Sliced;
  // A sliced image asks only for its border: 10 + 12 = 22 across, and 5 + 7 = 12 on axis 1.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(image.gameObject(), 0), 22);
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(image.gameObject(), 1), 12);
}

TEST_F(ImageTest, MaterialValuesAreSharedByItsImages) {
  auto blur = Material::BackdropBlur();
  Image& a = ImageAt("A", canvasObject, {0, 0}, {10, 10});
  Image& b = ImageAt("B", canvasObject, {0, 0}, {10, 10});
  a.material = blur;
  b.material = blur;
  EXPECT_TRUE(blur->HasProperty("_Size"));
  EXPECT_FLOAT_EQ(b.material->GetFloat("_Size"), 0);
  a.material->SetFloat("_Size", 2.5f);
  EXPECT_FLOAT_EQ(b.material->GetFloat("_Size"), 2.5f);
  // A missing property reads as 0, just like the unset _Size, so only HasProperty tells them
  // apart.
  EXPECT_FLOAT_EQ(blur->GetFloat("_Unknown"), 0);
  EXPECT_FALSE(blur->HasProperty("_Unknown"));
}

}  // namespace
}  // namespace uitest
