// The advertising settings asset, the policy documents and the sound files the game loads by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/content/ContentSupport.h"

using namespace contenttest;
using nlohmann::json;

namespace {

// New-asset values, except the unit ids, which name the desktop units the mediation stand-in serves.
TEST(AdsSettingAsset, HoldsTheEighteenFieldsWithNewAssetValuesAndDesktopUnits) {
  // A missing or empty file loads as a null value and malformed text as a discarded one, so the
  // object check below stops the test in both cases.
  const json setting = LoadJson(ResourceDir() / "Tavu" / "AdsSetting.json");
  ASSERT_TRUE(setting.is_object());
  struct Field {
    const char* name;
    json value;
  };
  const std::vector<Field> fields = {
      {"bannerId", "desktop-banner"},
      {"interstitialId", "desktop-interstitial"},
      {"rewardId", "desktop-rewarded"},
      {"appOpenId", "desktop-app-open"},
      {"interstitialAdsCd", 30.0},
      {"forceAdsCd", 60.0},
      {"freshmanInterAdsCd", 90.0},
      {"needAppOpenAdsProtection", false},
      {"appOpenAdsProtectionCd", 5.0},
      {"appOpenAdsStartLevel", 15},
      {"interstitialAdsStartLevel", 5},
      {"interstitialAdsSecondLevel", 15},
      {"bannerAdsStartLevel", 6},
      {"preinstalled", false},
      {"preinstalledSp", false},
      {"adsStartModel", false},
      {"noRewardAd", false},
      {"topBanner", false},
  };
  // Equal sizes here plus the lookup of each name in the loop make the key set exact: an extra key
  // fails on this line, a missing one inside the loop.
  EXPECT_EQ(setting.size(), fields.size());
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(setting.contains(f.name));
    const json& v = setting[f.name];
    // The kind is checked apart from the value because the JSON library compares numbers across
    // kinds, so 15.0 would equal 15. Level fields must therefore be stored as integers, while a
    // float field may be written as 30 or 30.0.
    if (f.value.is_string()) {
      EXPECT_TRUE(v.is_string());
    } else if (f.value.is_boolean()) {
      EXPECT_TRUE(v.is_boolean());
    } else if (f.value.is_number_float()) {
      EXPECT_TRUE(v.is_number());
    } else {
      EXPECT_TRUE(v.is_number_integer()) << "whole number expected";
    }
    EXPECT_EQ(v, f.value);
  }
}

TEST(PolicyDocuments, BothShipAsCompleteHtmlPages) {
  for (const char* name : {"User Policy.html", "Privacy Policy.html"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadFile(AssetDir() / "StreamingAssets" / name);
    ASSERT_FALSE(text.empty());
    // rfind with position 0 can match only at index 0, so this is a starts-with test, and even a
    // blank line before the doctype fails it.
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(text.find("</html>"), std::string::npos);
  }
}

// The format fields mean something only when ok is true, which needs a usable "fmt " chunk
// followed by a "data" chunk.
struct WavInfo {
  bool ok = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0, dataBytes = 0;
};

// Reads n bytes, least significant first, by starting at the highest one: 22 56 00 00 in hex gives
// 0x5622, which is 22050. The caller must keep at + n inside the string and n at most 4. The
// unsigned cast stops bytes above 127 from sign-extending into the result.
uint32_t Le(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

WavInfo ReadWav(const std::string& bytes) {
  WavInfo info;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return info;
  size_t at = 12;
  bool haveFormat = false;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = Le(bytes, at + 4, 4);
    // A chunk that claims more bytes than remain ends the walk with ok still false, so a truncated
    // clip is rejected.
    if (at + 8 + size > bytes.size()) return info;
    // The minimum size of 16 keeps the last read, two bytes at offset 22 from the chunk start,
    // inside the chunk.
    if (id == "fmt " && size >= 16) {
      info.format = static_cast<uint16_t>(Le(bytes, at + 8, 2));
      info.channels = static_cast<uint16_t>(Le(bytes, at + 10, 2));
      info.rate = Le(bytes, at + 12, 4);
      info.bits = static_cast<uint16_t>(Le(bytes, at + 22, 2));
      haveFormat = true;
    } else if (id == "data") {
      info.dataBytes = size;
      info.ok = haveFormat;
      return info;
    }
    // RIFF chunks are padded to an even length and the pad byte is not counted in size: a size of
    // 5 advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return info;
}

// Names the sound tables are filled from: sounds/sfx_00..14, select_0..8, deselect_0..8,
// combo_0..3 and music.
std::vector<std::string> SoundNames() {
  std::vector<std::string> names;
  for (int i = 0; i <= 14; ++i) names.push_back((i < 10 ? "sfx_0" : "sfx_") + std::to_string(i));
  for (int i = 0; i <= kMaxWheel + 1; ++i) {
    names.push_back("select_" + std::to_string(i));
    names.push_back("deselect_" + std::to_string(i));
  }
  for (int i = 0; i < 4; ++i) names.push_back("combo_" + std::to_string(i));
  names.push_back("music");
  return names;
}

TEST(SoundFiles, EveryTableEntryIsAShortMonoPcmClip) {
  for (const auto& name : SoundNames()) {
    SCOPED_TRACE(name);
    const WavInfo wav = ReadWav(ReadFile(ResourceDir() / "sounds" / (name + ".wav")));
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100);
    // The samples are 16-bit mono, so two bytes make one sample: 88200 bytes at 44100 Hz last 1.0
    // second.
    const double seconds = wav.dataBytes / 2.0 / wav.rate;
    EXPECT_GT(seconds, 0.0);
    if (name == "music") {
      EXPECT_GE(seconds, 15.0);
      EXPECT_LE(seconds, 40.0);
    } else {
      EXPECT_LE(seconds, 2.0) << "effects stay short";
    }
  }
}

}  // namespace
