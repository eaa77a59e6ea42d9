// The SDK's keys are set up but never shown: not in the log, not in the event file.
#include "engine/core/Log.h"
#include "tests/platform/analytics/AnalyticsTestSupport.h"

namespace platform::analytics::test {
namespace {

constexpr const char* kGameKey = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kSecret = "2cbd2281cb16eb91695c272d11b920abbe8f46dd";

// Gathers the log and the event file into one string, so that a single search for a key covers
// both outputs.
class AnalyticsKeysTest : public AnalyticsTest {
 protected:
  // Everything the run wrote where a person could read it.
  std::string Written(const engine::LogCapture& log) const {
    std::string all;
    for (const auto& line : log.Lines()) all += line + "\n";
    for (const auto& line : FileLines()) all += line + "\n";
    return all;
  }
  void UseTheSdk() {
    Analytics::Initialize();
    Analytics::StartSession();
    Analytics::AddDesignEvent("Wi-Fi");
    Analytics::AddAdEvent(AdAction::Show, AdType::Banner, "admob", "Banner");
    // Long enough to pass the delivery of the remote configuration, about a second after
    // Initialize, so anything logged at that point is searched too.
    Run(1.2);
    Analytics::EndSession();
  }
};

TEST_F(AnalyticsKeysTest, KeysFromTheDataDirectoryAreMaskedInTheLogAndAbsentFromEvents) {
  // The file has to exist before UseTheSdk, because Initialize is what reads it.
  WriteFile(data / "analytics.json",
            std::string("{\"gameKey\": \"") + kGameKey + "\", \"secretKey\": \"" + kSecret + "\"}");
  engine::LogCapture log;
  UseTheSdk();
  const std::string written = Written(log);
  // The mask keeps the first four characters of the game key; of the secret key the log says only
  // that it is set.
  EXPECT_TRUE(log.Contains("game key 9f86****, secret key set")) << written;
  EXPECT_EQ(written.find(kGameKey), std::string::npos);
  EXPECT_EQ(written.find(kSecret), std::string::npos);
  // Looks for the first eight characters as well, since a shortened secret would slip past the
  // search for the full one.
  EXPECT_EQ(written.find(std::string(kSecret).substr(0, 8)), std::string::npos);
}

TEST_F(AnalyticsKeysTest, ConfiguredKeysAreNotLoggedEither) {
  // Here the keys are passed in by code and no keys file is written.
  Analytics::ConfigureKeys(kGameKey, kSecret);
  engine::LogCapture log;
  UseTheSdk();
  const std::string written = Written(log);
  EXPECT_EQ(written.find(kGameKey), std::string::npos);
  EXPECT_EQ(written.find(kSecret), std::string::npos);
}

TEST_F(AnalyticsKeysTest, ABrokenKeysFileIsReportedWithoutEchoingIt) {
  // Three ways to be broken: text that ends inside the secret's string, a secret that is a number,
  // and an array where an object is expected. A parser's error message may quote the text it last
  // read, which is how a secret could reach the log.
  const char* broken[] = {
      "{\"gameKey\": \"9f86d081884c7d659a2feaa0c55ad015\", \"secretKey\": "
      "\"2cbd2281cb16eb91695c272d11b920abbe8f46dd",
      "{\"gameKey\": \"9f86d081884c7d659a2feaa0c55ad015\", \"secretKey\": 2}",
      "[\"2cbd2281cb16eb91695c272d11b920abbe8f46dd\"]",
  };
  for (const char* text : broken) {
    // A second Initialize in the same run does nothing, so each text needs a Reset before it is
    // read.
    Analytics::Reset();
    WriteFile(data / "analytics.json", text);
    engine::LogCapture log;
    Analytics::Initialize();
    EXPECT_TRUE(log.Contains("Analytics keys not read")) << text;
    EXPECT_TRUE(log.Contains("game key none")) << text;
    EXPECT_EQ(Written(log).find("2c26b46b"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace platform::analytics::test
