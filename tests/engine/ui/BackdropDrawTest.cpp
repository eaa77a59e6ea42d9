// A blurred backdrop on a page scaled in its canvas (a page popping in or out) against the drawing
// of the backdrop's cut part over the same rectangle, on the headless software renderer.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Material.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

constexpr int kWidth = 540, kHeight = 960;

class BackdropDrawTest : public UiTest {
 protected:
  BackdropDrawTest() {
    renderer = std::make_unique<Renderer>(engine, CreateHeadlessBackend(kWidth, kHeight));
    // Stripes of strong colours under the page, so that a shifted or misplaced backdrop shows.
    const std::uint32_t colours[] = {0xE02020, 0x20C040, 0x2040E0, 0xF0E020, 0x101010, 0xF0F0F0};
    for (int i = 0; i < 6; ++i) {
      Image& stripe = ImageAt("Stripe", canvasObject, {180.0f * i, 0}, {180, 1920});
      stripe.color = Color::FromRgb(colours[i]);
    }
  }
  ~BackdropDrawTest() override { renderer.reset(); }

  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> px;
    EXPECT_TRUE(renderer->backend().ReadPixels({0, 0, kWidth, kHeight}, px));
    return px;
  }

  std::unique_ptr<Renderer> renderer;
};

TEST_F(BackdropDrawTest, AScaledPageShowsTheBackdropUnderItsRectangleOnly) {
  const Color grey{0.47f, 0.47f, 0.47f, 1};
  const float scale = 0.83f;
  // The page scaled about the screen's centre; its backdrop fills it.
  Object& page = Element("Page", canvasObject, {540, 960}, {1080, 1920});
  page.rectTransform()->SetPivot({0.5f, 0.5f});
  page.transform().SetLocalScale({scale, scale, 1});
  Image& mask = ImageAt("Mask", page, {0, 0}, {1080, 1920});
  mask.material = Material::BackdropBlur();
  mask.material->SetFloat("_Size", 3);
  mask.color = grey;
  Frame();
  const std::vector<std::uint32_t> shown = Pixels();

  // The reference: the cut part of the backdrop drawn over the scaled rectangle.
  page.SetActive(false);
  const Rect under{540 - 540 * scale, 960 - 960 * scale, 1080 * scale, 1920 * scale};
  renderer->AddOverlayPass(1000, [&](RenderContext& ctx) {
    Texture& backdrop = ctx.CaptureBackdrop(3);
    const Vector2 corners[4] = {{under.x, under.y},
                                {under.x, under.y + under.height},
                                {under.x + under.width, under.y + under.height},
                                {under.x + under.width, under.y}};
    ctx.DrawQuad(&backdrop, corners, RenderContext::BackdropUv(under), grey);
  });
  Frame();
  const std::vector<std::uint32_t> reference = Pixels();
  ASSERT_EQ(shown.size(), reference.size());

  // Inside, the two sample the same blurred picture up to half a texel of it: at most 16 a
  // channel on these stripes (12 seen). A pixel off the rectangle's edge either way may belong
  // to one side or the other. Outside, nothing changes.
  const float k = static_cast<float>(kWidth) / 1080.0f;
  const int x0 = static_cast<int>(under.x * k), x1 = static_cast<int>((under.x + under.width) * k);
  const int y0 = static_cast<int>((1920 - under.y - under.height) * k),
            y1 = static_cast<int>((1920 - under.y) * k);
  int largestInside = 0, outsideDiffering = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t a = shown[static_cast<size_t>(y) * kWidth + x];
      const std::uint32_t b = reference[static_cast<size_t>(y) * kWidth + x];
      const bool edge =
          std::abs(x - x0) <= 1 || std::abs(x - x1) <= 1 || std::abs(y - y0) <= 1 || std::abs(y - y1) <= 1;
      if (edge) continue;
      const bool inside = x > x0 && x < x1 && y > y0 && y < y1;
      if (!inside) {
        outsideDiffering += (a & 0xFFFFFF) != (b & 0xFFFFFF);
        continue;
      }
      for (int shift : {16, 8, 0})
        largestInside = std::max(largestInside, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                         static_cast<int>((b >> shift) & 0xFF)));
    }
  EXPECT_EQ(outsideDiffering, 0);
  EXPECT_LE(largestInside, 16);
}

}  // namespace
}  // namespace uitest
