// Remote configuration: where it comes from, when it arrives, and who hears of it.
#include <thread>

#include "engine/core/Log.h"
#include "tests/platform/analytics/AnalyticsTestSupport.h"

namespace platform::analytics::test {
namespace {

// One value is a JSON string and the other a JSON number, so the first test can show that both
// come back as text: "7" and "45.5".
constexpr const char* kDataConfig =
    R"({"configs": {"INTER_START": "7", "INTER_ADS": 45.5}, "abTestingId": "AbC123", "abTestingVariantId": "ctrl"})";
// INTER_START differs from the data file's 7, so the value read back tells which of the two files
// was used.
constexpr const char* kPackagedConfig =
    R"({"configs": {"INTER_START": "3"}, "abTestingId": "", "abTestingVariantId": ""})";

class RemoteConfigTest : public AnalyticsTest {
 protected:
  void WriteDataConfig(const std::string& text) { WriteFile(data / "remote-config.json", text); }
  void WritePackaged(const std::string& text) { WriteFile(resources / "Tavu/remote-config.json", text); }
};

TEST_F(RemoteConfigTest, ArrivesAboutASecondOfRealTimeAfterInitialiseOnTheMainThread) {
  WriteDataConfig(kDataConfig);
  std::vector<std::thread::id> calls;
  engine::Connection listener =
      Analytics::AddRemoteConfigsListener([&] { calls.push_back(std::this_thread::get_id()); });
  engine::Time::SetTimeScale(0);  // real time, not game time
  Analytics::Initialize();
  // The repeated call must not start a second fetch: the counts at the end still expect one
  // "initialize" and one "remote_configs".
  Analytics::Initialize();

  // The two runs bracket the one-second mark: nothing at 0.9 s, delivered by 1.1 s. Until then
  // each getter gives the caller's default, or an empty id.
  Run(0.9);
  EXPECT_FALSE(Analytics::IsRemoteConfigsReady());
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("INTER_START", "0"), "0");
  EXPECT_EQ(Analytics::GetABTestingId(), "");
  EXPECT_TRUE(calls.empty());

  Run(0.2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::this_thread::get_id());
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("INTER_START", "0"), "7");
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("INTER_ADS", "30"), "45.5");
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("ABSENT", "dflt"), "dflt");
  EXPECT_EQ(Analytics::GetABTestingId(), "AbC123");
  EXPECT_EQ(Analytics::GetABTestingVariantId(), "ctrl");

  Run(3);
  EXPECT_EQ(calls.size(), 1u);  // one fetch per run
  EXPECT_EQ(capture.Count("initialize"), 1u);
  EXPECT_EQ(capture.Count("remote_configs"), 1u);
}

// The data directory's file wins over the packaged one, and the caller's default is used when
// neither exists. A missing file is passed over silently, while one that is present but can't be
// used logs an error and falls through to the packaged file.
TEST_F(RemoteConfigTest, SourceOrder) {
  struct Case {
    const char* what;
    const char* dataFile;  // null: absent
    const char* packaged;  // null: absent
    const char* interStart;
    bool logsError;
  };
  // A bad file is refused for truncated JSON, for an array where configs needs an object, and for
  // a number where an id needs a string. In each of these rows the packaged 3 is what remains.
  const Case cases[] = {
      {"data directory first", kDataConfig, kPackagedConfig, "7", false},
      {"packaged default", nullptr, kPackagedConfig, "3", false},
      {"broken data file: packaged, with one error", "{\"configs\": ", kPackagedConfig, "3", true},
      {"wrong shape in data file", R"({"configs": ["7"]})", kPackagedConfig, "3", true},
      {"wrong id type", R"({"abTestingId": 5})", kPackagedConfig, "3", true},
      {"nothing at all: defaults", nullptr, nullptr, "0", false},
  };
  for (const Case& c : cases) {
    // Removing a file that isn't there is no error. Without this, the second row would still find
    // the first row's data file and read 7 instead of 3.
    std::filesystem::remove(data / "remote-config.json");
    std::filesystem::remove(resources / "Tavu/remote-config.json");
    if (c.dataFile) WriteDataConfig(c.dataFile);
    if (c.packaged) WritePackaged(c.packaged);
    // A new capture for each row keeps one row's error from counting in the next.
    engine::LogCapture log;
    // Setting a configuration replaces the previous one whole: the last row reads "0" although the
    // row before it left 3 in place.
    Analytics::SetRemoteConfig(RemoteConfig::Load());
    EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("INTER_START", "0"), c.interStart) << c.what;
    EXPECT_EQ(log.Contains("Remote configuration"), c.logsError) << c.what;
  }
}

TEST_F(RemoteConfigTest, ThePackagedDefaultHasNoValuesAndNoTest) {
  // Points at the real assets instead of the fixture's resources. This test writes no data file,
  // so Load reaches the packaged one.
  engine::Paths::SetAssetRoot(WW_ASSET_DIR);
  RemoteConfig packaged = RemoteConfig::Load();
  EXPECT_TRUE(packaged.configs.empty());
  EXPECT_EQ(packaged.abTestingId, "");
  EXPECT_EQ(packaged.abTestingVariantId, "");
}

TEST_F(RemoteConfigTest, ListenersAddedOrRemovedDuringTheUpdateAreSafe) {
  std::vector<std::string> heard;
  // Declared before the first listener because its lambda captures both by reference, and "second"
  // is connected only afterwards.
  engine::Connection late, second;
  engine::Connection first = Analytics::AddRemoteConfigsListener([&] {
    heard.push_back("first");
    // The check keeps the second raise from adding another "late". One added during a raise is
    // first heard in the next raise.
    if (!late.connected()) late = Analytics::AddRemoteConfigsListener([&] { heard.push_back("late"); });
    second.Disconnect();
  });
  second = Analytics::AddRemoteConfigsListener([&] { heard.push_back("second"); });
  engine::Connection throws = Analytics::AddRemoteConfigsListener([&] {
    heard.push_back("throws");
    // The exception is logged and stops neither the raise nor later calls to this listener: "last"
    // still hears it, and "throws" is heard again next time.
    throw std::runtime_error("listener failed");
  });
  engine::Connection last = Analytics::AddRemoteConfigsListener([&] { heard.push_back("last"); });

  engine::LogCapture log;
  Analytics::RaiseRemoteConfigsUpdated();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "throws", "last"}));
  EXPECT_TRUE(log.Contains("listener failed"));

  heard.clear();
  Analytics::RaiseRemoteConfigsUpdated();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "throws", "last", "late"}));
}

// The start-up loaders may initialise before the first engine exists; the first listener added
// once one runs hooks the delivery to it.
TEST(RemoteConfigNoEngineTest, AnInitialiseBeforeAnyEngineDeliversOnceAListenerIsAddedWithOne) {
  ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
  engine::test::TempDir data;
  engine::Paths::SetPersistentDataPath(data.path());
  Analytics::Reset();
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // Initialize runs.
  std::ofstream(data / "remote-config.json") << kDataConfig;
  Analytics::Initialize();
  {
    engine::Engine engine;
    int heard = 0;
    engine::Connection listener = Analytics::AddRemoteConfigsListener([&] { ++heard; });
    // 59 frames are about 0.98 s, just short of the delivery; three more make about 1.03 s and
    // pass it.
    for (int i = 0; i < 59; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(heard, 0);
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Analytics::GetABTestingVariantId(), "ctrl");
  }
  // Analytics and the data path are static, so both are put back here before the temporary
  // directory goes, or they would carry over into later tests.
  Analytics::Reset();
  engine::Paths::SetPersistentDataPath(engine::Paths::DefaultDataDir());
}

TEST_F(RemoteConfigTest, AnEngineMadeLaterIsHookedByTheNextInitialise) {
  Analytics::Initialize();
  engine::Engine second;  // current now; the first engine's hook does not step
  // Written after the first Initialize, so the id seen at the end must come from a load made later
  // than that call.
  WriteDataConfig(kDataConfig);
  Analytics::Initialize();
  for (int i = 0; i < 70; ++i) second.Step(1.0f / 60.0f);
  EXPECT_EQ(Analytics::GetABTestingId(), "AbC123");
}

}  // namespace
}  // namespace platform::analytics::test
