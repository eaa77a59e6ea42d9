// The advertising settings: loaded once, shared, and never empty for their readers.
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace services::test {
namespace {

using Tavu::AdsInfoSetting;
using Tavu::TavuAdsBase;

// Checks how the advertising settings are read from a JSON asset, held as one shared object and
// replaced. Setting() reads Tavu/AdsSetting on the first call and keeps the result, so a test must
// write the asset before that call, and SetSetting() swaps or clears what is held. A missing or
// malformed asset gives default values and one log line instead of a null pointer. In the full
// asset below each number and flag differs from its default, so a skipped key shows, and "notOurs"
// is an unknown key the reader must tolerate.
constexpr const char* kFullAsset = R"({
  "bannerId": "b-1", "interstitialId": "i-1", "rewardId": "r-1", "appOpenId": "o-1",
  "interstitialAdsCd": 30.5, "forceAdsCd": 61, "freshmanInterAdsCd": 92.5,
  "needAppOpenAdsProtection": true, "appOpenAdsProtectionCd": 4.5,
  "appOpenAdsStartLevel": 16, "interstitialAdsStartLevel": 3, "interstitialAdsSecondLevel": 14,
  "bannerAdsStartLevel": 7, "preinstalled": true, "preinstalledSp": true, "adsStartModel": true,
  "noRewardAd": true, "topBanner": true, "notOurs": 1
})";

// The defaults are spelled out as literals, so changing one in AdsInfoSetting fails here instead
// of shifting both sides of a comparison.
void ExpectNewAssetValues(const AdsInfoSetting& s) {
  const AdsInfoSetting fresh;
  EXPECT_EQ(s.bannerId, "");
  EXPECT_EQ(s.appOpenId, "");
  EXPECT_EQ(s.interstitialAdsCd, 30);
  EXPECT_EQ(s.forceAdsCd, 60);
  EXPECT_EQ(s.freshmanInterAdsCd, 90);
  EXPECT_FALSE(s.needAppOpenAdsProtection);
  EXPECT_EQ(s.appOpenAdsProtectionCd, 5);
  EXPECT_EQ(s.appOpenAdsStartLevel, 15);
  EXPECT_EQ(s.interstitialAdsStartLevel, 5);
  EXPECT_EQ(s.interstitialAdsSecondLevel, 15);
  EXPECT_EQ(s.bannerAdsStartLevel, 6);
  EXPECT_FALSE(s.preinstalled || s.preinstalledSp || s.adsStartModel || s.noRewardAd || s.topBanner);
  EXPECT_EQ(fresh.interstitialAdsStartLevel, s.interstitialAdsStartLevel);
}

TEST_F(AdsTest, SettingsAreReadFromTheAssetAndTwoReadsGiveTheSameObject) {
  WriteResource("Tavu/AdsSetting.json", kFullAsset);
  auto s = TavuAdsBase::Setting();
  ASSERT_TRUE(s);
  // This compares pointers, not contents: a second read that built an equal copy would fail.
  EXPECT_EQ(s, TavuAdsBase::Setting());
  EXPECT_EQ(s->bannerId, "b-1");
  EXPECT_EQ(s->interstitialId, "i-1");
  EXPECT_EQ(s->rewardId, "r-1");
  EXPECT_EQ(s->appOpenId, "o-1");
  EXPECT_EQ(s->interstitialAdsCd, 30.5f);
  EXPECT_EQ(s->forceAdsCd, 61);
  EXPECT_EQ(s->freshmanInterAdsCd, 92.5f);
  EXPECT_TRUE(s->needAppOpenAdsProtection);
  EXPECT_EQ(s->appOpenAdsProtectionCd, 4.5f);
  EXPECT_EQ(s->appOpenAdsStartLevel, 16);
  EXPECT_EQ(s->interstitialAdsStartLevel, 3);
  EXPECT_EQ(s->interstitialAdsSecondLevel, 14);
  EXPECT_EQ(s->bannerAdsStartLevel, 7);
  EXPECT_TRUE(s->preinstalled && s->preinstalledSp && s->adsStartModel && s->noRewardAd && s->topBanner);
}

TEST_F(AdsTest, KeysTheAssetLeavesOutKeepTheirNewAssetValues) {
  WriteResource("Tavu/AdsSetting.json", R"({"rewardId": "r-2"})");
  auto s = TavuAdsBase::Setting();
  EXPECT_EQ(s->rewardId, "r-2");
  AdsInfoSetting expected;
  expected.rewardId = "r-2";
  EXPECT_EQ(s->interstitialAdsCd, expected.interstitialAdsCd);
  EXPECT_EQ(s->bannerAdsStartLevel, expected.bannerAdsStartLevel);
}

TEST_F(AdsTest, AMissingAssetGivesTheNewAssetValuesWithOneLogLine) {
  engine::LogCapture log;
  auto s = TavuAdsBase::Setting();
  ASSERT_TRUE(s);
  ExpectNewAssetValues(*s);
  // The second read comes before the lines are counted, so it also proves that the fallback is
  // held and the missing asset is not logged again.
  EXPECT_EQ(s, TavuAdsBase::Setting());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Tavu/AdsSetting not found"), std::string::npos) << log.Lines()[0];
}

TEST_F(AdsTest, AnAssetOfTheWrongShapeLogsErrorTavuSettingAndFallsBack) {
  struct Case {
    const char* text;
    const char* fragment;  // of the message after "Error Tavu Setting"
  };
  // In order: text for a number, a number for a flag, a fraction for a whole number, an array for
  // the object, and text that does not parse.
  const Case cases[] = {
      {R"({"interstitialAdsCd": "thirty"})", "interstitialAdsCd"},
      {R"({"preinstalled": 1})", "preinstalled"},
      {R"({"bannerAdsStartLevel": 6.5})", "bannerAdsStartLevel"},
      {"[1, 2]", "top level"},
      {"{not json", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // Clearing the held object forces a new read. Without it, later cases would get the first
    // case's fallback and log nothing.
    TavuAdsBase::SetSetting(nullptr);
    WriteResource("Tavu/AdsSetting.json", c.text);
    engine::LogCapture log;
    auto s = TavuAdsBase::Setting();
    ASSERT_TRUE(s) << c.text;
    ExpectNewAssetValues(*s);
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    const std::string line = log.Lines()[0];
    // Searching backwards from position 0 can match only at the start of the line. The message
    // follows "Setting" with no space between.
    EXPECT_EQ(line.rfind("Error Tavu SettingResource 'Tavu/AdsSetting'", 0), 0u) << line;
    EXPECT_NE(line.find(c.fragment), std::string::npos) << line;
  }
}

TEST_F(AdsTest, AWrittenSettingReplacesTheHeldOne) {
  auto mine = std::make_shared<AdsInfoSetting>();
  mine->interstitialAdsStartLevel = 9;
  TavuAdsBase::SetSetting(mine);
  EXPECT_EQ(TavuAdsBase::Setting()->interstitialAdsStartLevel, 9);
}

TEST_F(AdsTest, ThePackagedAssetReadsCleanly) {
  engine::Paths::SetAssetRoot(WW_ASSET_DIR);
  if (!engine::Resources::ResolvePath("Tavu/AdsSetting", engine::Resources::kTextExtensions))
    GTEST_SKIP() << "the packaged settings asset is not there yet";
  engine::LogCapture log;
  // Load is called directly because Setting() turns a bad asset into defaults and a log line,
  // which would hide the exception.
  EXPECT_NO_THROW(engine::Resources::Load<AdsInfoSetting>("Tavu/AdsSetting"));
  TavuAdsBase::Setting();
  EXPECT_FALSE(log.Contains("Error Tavu Setting"));
}

}  // namespace
}  // namespace services::test
