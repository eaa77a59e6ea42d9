// The page backdrop: its grey tint and blur in and out, and the orders of Show and Hide that a
// page's quick reopening or closing produces.
#include "game/ui/MaskShowFade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace game {
namespace {

// Runs the backdrop through real engine frames of 1/60 s and reads back the image's colour, the
// blur value on its material and whether its object is on. Show and Hide only start a fade, so
// each test calls them, steps time and then looks, either midway or once all has settled. The
// fixture leaves the object switched off, so a Show has to switch it on.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kGrey = 120.0f / 255.0f;

class MaskShowFadeTest : public ::testing::Test {
 protected:
  MaskShowFadeTest() {
    engine::Object& o = engine::Object::CreateUI("Backdrop", nullptr);
    image = &o.AddComponent<engine::Image>();
    image->material = engine::Material::BackdropBlur();
    mask = &o.AddComponent<MaskShowFade>();
    o.SetActive(false);
  }
  void Seconds(float s) {
    // Rounding to whole frames keeps a quotient just under a whole number from losing one: 0.15 s
    // is 9 frames.
    for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) engine.Step(kDt);
  }
  float Blur() const { return image->material->GetFloat(MaskShowFade::kBlurProperty); }
  bool On() const { return image->gameObject().activeSelf(); }

  // Members are built before the constructor's body, so the engine exists by the time the backdrop
  // is created there.
  engine::Engine engine;
  engine::Image* image = nullptr;
  MaskShowFade* mask = nullptr;
};

TEST_F(MaskShowFadeTest, ShowGreysAndBlursOverItsFadeAndHideClearsAndSwitchesOff) {
  mask->Show();
  EXPECT_TRUE(On());
  EXPECT_FLOAT_EQ(image->color.a, 1) << "opaque white at once";
  // Midway through the fade, so the blur must lie strictly between its ends; the next wait brings
  // the total to 0.35 s, past the end.
  Seconds(0.15f);
  EXPECT_GT(Blur(), 0);
  EXPECT_LT(Blur(), 3);
  Seconds(0.2f);
  EXPECT_NEAR(image->color.r, kGrey, 1e-4);
  EXPECT_NEAR(image->color.a, 1, 1e-4);
  EXPECT_FLOAT_EQ(Blur(), 3);

  mask->Hide();
  Seconds(0.2f);
  EXPECT_TRUE(On()) << "on until the fade ends";
  Seconds(0.15f);
  EXPECT_FALSE(On());
  EXPECT_NEAR(image->color.a, 0, 1e-4);
  EXPECT_FLOAT_EQ(Blur(), 0);
}

// Calls at given times (seconds from the first), then what the backdrop shows once all settle.
TEST_F(MaskShowFadeTest, QuickShowsAndHidesEndAsTheLastCallSays) {
  struct Call {
    float at;
    bool show;
  };
  struct Case {
    const char* name;
    std::vector<Call> calls;
    bool on;
    float blur;
  } cases[] = {
      {"hide right after show", {{0, true}, {0.1f, false}}, false, 0},
      {"show while a hide fades (a page reopened as it closes)",
       {{0, true}, {0.4f, false}, {0.5f, true}},
       true,
       3},
      {"two hides, then a show", {{0, true}, {0.4f, false}, {0.5f, false}, {0.6f, true}}, true, 3},
      {"show, hide, show, hide", {{0, true}, {0.1f, false}, {0.2f, true}, {0.3f, false}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float now = 0;
    for (const Call& call : c.calls) {
      // Call times count from the case's start, so only the difference is waited: 0, 0.4 and 0.5
      // give waits of 0, 0.4 and 0.1 s.
      Seconds(call.at - now);
      now = call.at;
      call.show ? mask->Show() : mask->Hide();
    }
    // Long enough for an overtaken fade to reach its end too, so a late switch-off by an earlier
    // Hide would show here.
    Seconds(1);
    EXPECT_EQ(On(), c.on);
    EXPECT_NEAR(Blur(), c.blur, 1e-4);
    EXPECT_NEAR(image->color.a, c.on ? 1 : 0, 1e-4);
    mask->Hide();  // back to off for the next case
    Seconds(1);
  }
}

TEST_F(MaskShowFadeTest, AHideBeforeAnyShowDoesNothing) {
  mask->Hide();
  Seconds(0.5f);
  EXPECT_FALSE(On());
  EXPECT_FLOAT_EQ(Blur(), 0);
  EXPECT_FLOAT_EQ(image->color.a, 1) << "the image is left as built";
}

}  // namespace
}  // namespace game
