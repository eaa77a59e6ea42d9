// The advertisement gift's cycle in game time, and a reward paid by a scripted facade.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/gift/ADGift.h"
#include "services/ads/BaseAdsManager.h"

namespace game {
namespace {

// An ads facade that is ready at any time and pays on demand: Pay takes the pending reward and
// runs its callback, or does nothing when no callback is pending.
class PayingAds : public services::BaseAdsManager {
 public:
  bool RewardedAdsIsReady() override { return true; }
  void Pay() {
    if (PendingReward pending = TakePendingReward(); pending.callback) pending.callback();
  }
};

class ADGiftCycle : public ::testing::Test {
 protected:
  ADGiftCycle() {
    engine::Prefs::Close();
    engine::Object& o = engine::Object::CreateUI("ADGift", nullptr);
    gift = &o.AddComponent<ADGift>();
    gift->timeText = engine::Object::CreateUI("Time", &o).AddComponent<engine::Text>();
  }
  ~ADGiftCycle() override { engine::Prefs::Close(); }
  // Runs the engine up to `seconds` after the gift was enabled (a frame past it).
  void At(float seconds) {
    // The 0.02 s margin is a little over one frame (1/60 s, about 0.017 s), so a change due at
    // `seconds` has happened. Times are absolute: an earlier one than the last runs no frame.
    while (elapsed_ < seconds + 0.02f) {
      engine.Step(1.0f / 60);
      elapsed_ += 1.0f / 60;
    }
  }
  float Scale() const { return gift->transform().localScale().x; }
  std::string Text() const { return gift->timeText->text; }

  engine::Engine engine;
  ADGift* gift = nullptr;
  float elapsed_ = 0;
};

// Hidden until 30 s, up until 75 s, hidden again until 105 s. At 66 s, 36 of the 45 seconds are
// gone, leaving "00:9" without a padding zero.
TEST_F(ADGiftCycle, UpFor45SecondsEvery30) {
  struct Case {
    float at;
    const char* text;
    float scale;
  } cases[] = {
      {29.9f, "", 0},     {30.5f, "00:45", 1}, {31, "00:44", 1},     {66, "00:9", 1},
      {75.5f, "00:0", 0}, {104.9f, "00:0", 0}, {105.5f, "00:45", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    At(c.at);
    EXPECT_EQ(Text(), c.text);
    EXPECT_NEAR(Scale(), c.scale, 0.01f);
  }
}

// Paid at about 30.1 s, the gift is due back near 60.1 s: still hidden at 59 s, and up with a full
// 45 seconds at 60.5 s.
TEST_F(ADGiftCycle, ARewardDuringThePopInLeavesItHiddenFor30Seconds) {
  auto& ads = engine::Object::Create("Ads").AddComponent<PayingAds>();
  At(30.1f);  // popping in
  gift->WatchADToGetGems();
  ads.Pay();
  At(31);
  EXPECT_EQ(Scale(), 0);
  At(59);
  EXPECT_EQ(Scale(), 0);
  At(60.5f);
  EXPECT_EQ(Text(), "00:45");
  EXPECT_NEAR(Scale(), 1, 0.01f);
}

}  // namespace
}  // namespace game
