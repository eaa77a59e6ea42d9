// The advertisement gift on the real play screen: half a minute into a level it pops up, and the
// advertisement it offers, once paid, adds its 40 gems to the balance and the counter.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/economy/TagIDs.h"
#include "tests/app/GameSceneSupport.h"
#include "tests/app/RecordingAds.h"

namespace apptest {
namespace {

constexpr const char* kGift = "Canvas/PlayPanel/LeftPart/ADGiftButton";

class AdGiftScene : public GameSceneTest {
 protected:
  AdGiftScene() { UseNullRenderer(); }
  static engine::Object& At(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
};

TEST_F(AdGiftScene, ThePaidGiftAddsFortyGemsToTheBalanceAndTheCounter) {
  engine::Prefs::SetInt(game::TagIDs::SavedGemNum, 100);
  LoadGameSceneInPlay();
  if (engine::Object* switcher = app::ScriptPlayer::FindByPath("SDKSwitcher"))
    engine::Object::DestroyImmediate(switcher);
  auto& ads = engine::Object::Create("Ads").AddComponent<RecordingAds>();
  ASSERT_EQ(services::BaseAdsManager::INSTANCE.Get(), &ads);
  EXPECT_EQ(At(kGift).transform().localScale().x, 0) << "not yet";
  Seconds(31);
  ASSERT_GT(At(kGift).transform().localScale().x, 0.99f) << "up half a minute into the level";
  Tap(kGift);
  EXPECT_EQ(ads.rewardedAsks, 1);
  EXPECT_EQ(game::GemManager::Instance->GemNum(), 100) << "nothing before the reward";
  ads.Pay();
  Seconds(1.2f);  // the counter's count
  EXPECT_EQ(game::GemManager::Instance->GemNum(), 140);
  EXPECT_EQ(game::GemManager::Instance->gemNumText->text, "140");
  EXPECT_EQ(At(kGift).transform().localScale().x, 0) << "gone after the reward";
}

}  // namespace
}  // namespace apptest
