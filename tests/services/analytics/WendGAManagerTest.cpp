// The publisher SDK messages: the start's exact Java sequence, the two messages with their fields,
// one instance, a failed start, the device category, and the credentials kept out of the log.
#include <fstream>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "platform/java/JavaClass.h"
#include "platform/java/android/GamePlayer.h"
#include "services/analytics/WendGAManager.h"
#include "tests/services/analytics/DravTestSupport.h"

namespace services {
namespace {

using engine::LogLevel;
using platform::java::CallKind;
using platform::java::ScriptedOutcome;

// Adds WendGAManager components with fixed settings and compares the Java calls they make, in
// order, with the expected text. The manager starts while it is being added, so clock, device and
// region must be set before, and its quit message is sent when the engine reports the quit. The
// static Instance ties the tests together: it decides whether another manager may live. A second
// fixture loads WendSettings from JSON files in two directories and checks which source wins and
// what is logged.
constexpr const char* kSdk = "com.pellimore.wendinit.WendSDKInit";
constexpr const char* kKey = "4821";
constexpr const char* kSecret = "Zq8Rw3Ty6Ui9Op2As5Df7Gh1Jk4Lz0Xc";
constexpr std::int64_t kStartMs = 1'700'000'000'250;  // a quarter second past a whole second

class WendTest : public servicestest::ServiceTest {
 protected:
  // The manager reads clock, device and region during its start, so they are fixed here, before a
  // test can create one.
  WendTest() {
    // The lambda reads nowMs at each call, so a test moves the clock just by assigning to it.
    engine::DateTime::SetNowProvider([this] { return nowMs; });
    engine::SystemInfo::SetDeviceType(engine::DeviceType::Handheld);
    engine::SystemInfo::SetDeviceModel("Pixel 7");
    engine::SystemInfo::SetRegion("DE");
  }
  // The provider holds a pointer to this fixture and must be cleared before the fixture is gone.
  ~WendTest() override {
    engine::DateTime::SetNowProvider(nullptr);
    engine::SystemInfo::Reset();
  }

  static WendSettings Settings() { return WendSettings{654321, kKey, kSecret}; }
  // The start has already succeeded or failed when this returns, so tests can check isInit()
  // without running a frame.
  WendGAManager& Create(const std::string& name = "Wend") {
    return engine::Object::Create(name).AddComponent<WendGAManager>(Settings());
  }
  // The bridge traffic of the SDK start and messages: the player's activity, its application
  // and the SDK class, without class look-ups.
  std::vector<std::string> Traffic() {
    std::vector<std::string> out;
    for (auto& r : bridge.recorder().Records())
      if (r.kind != CallKind::FindClass) out.push_back(r.Text());
    return out;
  }
  // The arguments of each recorded call to that SDK method, in call order; the size tells how
  // often it was called.
  std::vector<std::string> SdkCalls(const char* member) {
    std::vector<std::string> out;
    for (auto& r : bridge.recorder().Calls(kSdk, member)) out.push_back(platform::java::ArgsToString(r.args));
    return out;
  }
  // Searches the lines of all levels logged so far, so it has to come after the steps that could
  // log. The key is only four digits long: a longer number that happens to contain them fails too.
  void ExpectNoCredentialsInLog() {
    for (auto& [level, line] : log.All()) {
      EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
      EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    }
  }

  std::int64_t nowMs = kStartMs;
};

// The calls that make up one message: CreateMsg, the setters in the given order, PostMsg with the
// two codes, then CompleteMsg. Fields are passed as call text without the class, so SetMsg("gaid",
// "") becomes the SDK class name, a dot and that text.
std::vector<std::string> MessageCalls(const std::string& sdk, const std::vector<std::string>& fields,
                                      const char* code, const char* subCode) {
  std::vector<std::string> out{sdk + ".CreateMsg()"};
  for (auto& f : fields) out.push_back(sdk + "." + f);
  out.push_back(fmt::format("{}.PostMsg(\"{}\", \"{}\")", sdk, code, subCode));
  out.push_back(sdk + ".CompleteMsg()");
  return out;
}

TEST_F(WendTest, StartSendsTheExactSequenceAndQuitTheOnlineTime) {
  WendGAManager& wend = Create();
  const std::string sdk = kSdk;
  // Fetches the application's text form to recognise it in the appIn line. These calls are
  // recorded as well, behind those of the start.
  const std::string application = platform::java::android::GamePlayer::CurrentActivity()
                                      .Call<platform::java::JavaObject>("getApplication")
                                      .ToString();
  // The clock's extra 250 ms are dropped from the start time.
  const int start = 1'700'000'000;
  // The comparison is exact, so order counts: the application and region are handed over first,
  // then id, key and secret, and InitWendSDK comes after them all.
  std::vector<std::string> expected = {"get com.wordwheel.engine.GamePlayer.currentActivity",
                                       "android.app.Activity.getApplication()",
                                       "set " + sdk + ".appIn = " + application,
                                       sdk + ".SetDefaultRegion(\"DE\")",
                                       "set " + sdk + ".AppId = 654321L",
                                       "get " + sdk + ".AppId",
                                       "set " + sdk + ".AppKey = \"" + kKey + "\"",
                                       "set " + sdk + ".AppSecret = \"" + kSecret + "\"",
                                       sdk + ".InitWendSDK()"};
  // Fields without a value are still sent, as empty strings, and client_time goes through the
  // integer setter.
  auto startMessage =
      MessageCalls(sdk,
                   {"SetMsg(\"game_id\", \"\")", "SetMsg(\"pack_name\", \"com.example.wordwheel\")",
                    "SetMsg(\"gaid\", \"\")", "SetMsg(\"device_category\", \"phone\")",
                    "SetMsg(\"enter_id\", \"\")", fmt::format("SetMsgInt(\"client_time\", {})", start)},
                   "10001", "101");
  expected.insert(expected.end(), startMessage.begin(), startMessage.end());
  auto traffic = Traffic();
  // If the start made too few calls, the test's own calls or blank entries would fill the gap, and
  // the comparison would still fail.
  traffic.resize(expected.size());  // the test's own getApplication comes after
  EXPECT_EQ(traffic, expected);
  EXPECT_TRUE(wend.isInit());
  EXPECT_EQ(wend.startTime(), start);
  EXPECT_EQ(wend.gameObject().scene(), &engine::SceneManager::DontDestroyScene());
  EXPECT_EQ(WendGAManager::Instance.Get(), &wend);
  for (auto text : {fmt::format("Game Start Time: {}", start), "Wend Application" + application,
                    std::string("Wend App Id: 654321"), std::string("========== Game Start Wend"),
                    std::string("Wend GA Init Success!")})
    EXPECT_TRUE(log.HasLine(LogLevel::Info, text)) << text;  // ordinary lines, not development-only

  // Drops the start's records, so that the traffic compared below is the quit message alone.
  bridge.recorder().Clear();
  // 95 s later: allonline_time is the difference to the start, 95, and client_time is start + 95.
  nowMs += 95'000;
  engine.SendApplicationQuit();
  EXPECT_EQ(Traffic(),
            MessageCalls(sdk,
                         {"SetMsg(\"game_id\", \"\")", "SetMsg(\"pack_name\", \"com.example.wordwheel\")",
                          "SetMsg(\"gaid\", \"\")", "SetMsg(\"device_category\", \"phone\")",
                          "SetMsg(\"uin\", \"\")", "SetMsg(\"role_name\", \"\")", "SetMsg(\"role_id\", \"\")",
                          "SetMsgInt(\"allonline_time\", 95)",
                          fmt::format("SetMsgInt(\"client_time\", {})", start + 95)},
                         "60001", "601"));
  EXPECT_TRUE(log.HasLine(LogLevel::Info, "========== Game Quit Wend"));

  // A file that cannot be opened yields no lines, so the count stays 0 and fails.
  std::ifstream in(dir / "publisher.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 3) << "the start, the game-start and the game-quit messages";
  ExpectNoCredentialsInLog();
}

TEST_F(WendTest, ASecondInstanceDestroysItselfAndTheFirstSendsNothingMore) {
  WendGAManager& first = Create("First");
  // A Ref instead of a plain reference, because it can be tested after the component has been
  // destroyed.
  engine::Ref<WendGAManager> second = Create("Second");
  first.InitSDK();  // started already: nothing
  // After this frame the second manager's removal has taken effect and its Ref reads false.
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(WendGAManager::Instance.Get(), &first);
  EXPECT_EQ(SdkCalls("InitWendSDK").size(), 1u);
  EXPECT_EQ(SdkCalls("PostMsg"), std::vector<std::string>{"(\"10001\", \"101\")"});
  engine.SendApplicationQuit();
  // A single quit message: the destroyed second manager no longer answers the quit.
  EXPECT_EQ(SdkCalls("PostMsg"), (std::vector<std::string>{"(\"10001\", \"101\")", "(\"60001\", \"601\")"}));
}

TEST_F(WendTest, AFailedStartIsLoggedWithoutCredentialsAndGoesWithItsScene) {
  // An empty scene to load later, so that the objects of the current one are destroyed.
  engine::SceneManager::Register(1, "Game", [](engine::Scene&) {});
  // An SDK whose refusal quotes what it was given.
  bridge.scripts().Add(kSdk, "InitWendSDK",
                       ScriptedOutcome::Throw("java.lang.IllegalStateException",
                                              fmt::format("rejected key {} secret {}", kKey, kSecret)),
                       1);
  // The exception thrown on the Java side does not leave AddComponent; it ends as a logged error
  // and isInit() false.
  WendGAManager& failed = Create();
  EXPECT_FALSE(failed.isInit());
  EXPECT_TRUE(SdkCalls("CreateMsg").empty()) << "no game-start message after a failed start";
  // The key and secret are masked inside the exception's own message, while the rest of the text
  // stays readable.
  EXPECT_TRUE(log.HasLine(
      LogLevel::Error, "Wend GA Init Failed: java.lang.IllegalStateException: rejected key *** secret ***"));
  EXPECT_FALSE(log.Has("Wend GA Init Success!"));
  ExpectNoCredentialsInLog();

  // A failed manager is not moved to the lasting scene, so the load destroys it. The reference
  // failed must not be used after this line.
  engine::SceneManager::LoadScene(1);
  EXPECT_FALSE(WendGAManager::Instance) << "the unkept object took its registration with it";
  // The scripted exception covers one call, and Instance is empty again, so this manager starts
  // normally.
  WendGAManager& next = Create();
  EXPECT_TRUE(next.isInit());
  EXPECT_EQ(WendGAManager::Instance.Get(), &next);
}

TEST_F(WendTest, WithoutSettingsNothingReachesTheSdk) {
  // An empty directory stands in for the resources, so neither it nor the fresh data directory
  // offers any settings.
  engine::test::TempDir resources;
  const std::string savedResources = engine::Paths::resourcesPath();
  engine::Paths::SetResourcesPath(resources.path());
  WendGAManager& wend = engine::Object::Create("Wend").AddComponent<WendGAManager>();
  // The path can go back at once, because the settings were looked for while the component was
  // being added.
  engine::Paths::SetResourcesPath(savedResources);
  EXPECT_FALSE(wend.isInit());
  // Other Java calls are allowed here; none may name the SDK class.
  for (auto& text : Traffic()) EXPECT_EQ(text.find(kSdk), std::string::npos) << text;
  EXPECT_TRUE(log.Has("Wend settings: appId, appKey, appSecret not set"));
  EXPECT_TRUE(log.Has("Wend GA Init Failed: "));
}

TEST_F(WendTest, TheDeviceCategory) {
  struct Case {
    engine::DeviceType type;
    const char* model;
    const char* category;
  };
  // The device type is looked at first: anything but Handheld is pc, even a Console whose model is
  // iPad. Among handhelds only an iPad model, spelled with that capital P, is a tablet; ipad in
  // small letters and an Android tablet both count as phone.
  const Case cases[] = {{engine::DeviceType::Handheld, "Pixel 7", "phone"},
                        {engine::DeviceType::Handheld, "Galaxy Tab S8", "phone"},  // an Android tablet
                        {engine::DeviceType::Handheld, "iPad13,1", "tablet"},
                        {engine::DeviceType::Handheld, "ipad", "phone"},
                        {engine::DeviceType::Desktop, "Desktop", "pc"},
                        {engine::DeviceType::Console, "iPad", "pc"},
                        {engine::DeviceType::Unknown, "Pixel 7", "pc"}};
  // One manager serves all the rows, since GetDeviceCate reads the device anew at each call.
  WendGAManager& wend = Create();
  for (const Case& c : cases) {
    engine::SystemInfo::SetDeviceType(c.type);
    engine::SystemInfo::SetDeviceModel(c.model);
    EXPECT_EQ(wend.GetDeviceCate(), c.category) << c.model;
  }
}

TEST_F(WendTest, UnixTimeTruncatesTowardZeroAndNarrowsToThirtyTwoBits) {
  // -1,500 ms gives -1, where rounding down would give -2. The last row is 2^32 + 5 seconds, of
  // which the low 32 bits keep 5.
  const std::pair<std::int64_t, std::int32_t> cases[] = {
      {1'700'000'000'999, 1'700'000'000}, {-1'500, -1}, {0, 0}, {(std::int64_t{1} << 32) * 1000 + 5'000, 5}};
  for (auto [ms, seconds] : cases) {
    nowMs = ms;
    EXPECT_EQ(WendGAManager::UnixTime(), seconds) << ms;
  }
}

class WendSettingsTest : public servicestest::ServiceTest {
 protected:
  // The old path is saved in the initializer list, before the body replaces it; the temporary
  // directory exists by then too.
  WendSettingsTest() : savedResources(engine::Paths::resourcesPath()) {
    engine::Paths::SetResourcesPath(resources.path());
  }
  // Runs before the temporary directory is destroyed, so the path does not point at a removed
  // directory.
  ~WendSettingsTest() override { engine::Paths::SetResourcesPath(savedResources); }
  void Asset(const std::string& text) {
    std::filesystem::create_directories(resources / "Wend");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Load() reads it.
    std::ofstream(resources / "Wend/WendSetting.json") << text;
  }
  // Writes to the fixture's data directory and replaces what an earlier call in the same test
  // wrote.
  void Override(const std::string& text) { std::ofstream(dir / "publisher.json") << text; }

  std::string savedResources;
  engine::test::TempDir resources;
};

TEST_F(WendSettingsTest, TheDataDirectoryOverridesTheAssetKeyByKey) {
  Asset(R"({"appId": 111111, "appKey": "1111", "appSecret": "asset-secret"})");
  // Only appKey is overridden; id and secret must still come from the asset.
  Override(R"({"appKey": "2222"})");
  auto settings = WendSettings::Load();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->appId, 111111);
  EXPECT_EQ(settings->appKey, "2222");
  EXPECT_EQ(settings->appSecret, "asset-secret");
}

TEST_F(WendSettingsTest, AnUnreadableSourceIsSkippedWithoutQuotingIt) {
  Asset(R"({"appId": 111111, "appKey": "1111", "appSecret": "asset-secret"})");
  // The comma between the two pairs is missing, so the whole file is dropped, even the secret that
  // stands before the mistake.
  Override(R"({"appSecret": "override-secret" "appKey": 1})");
  auto settings = WendSettings::Load();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->appSecret, "asset-secret");
  EXPECT_TRUE(log.Has("is not valid JSON"));
  // The warning must not repeat the file's text, which can hold a secret.
  EXPECT_FALSE(log.Has("override-secret"));

  // This file is valid JSON but holds a number for a text key. Such a key is skipped and the
  // asset's value stays; the log gives the key and the types.
  Override(R"({"appKey": 1111})");
  settings = WendSettings::Load();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->appKey, "1111");
  EXPECT_TRUE(log.Has("appKey: expected a string, found number"));
}

TEST_F(WendSettingsTest, IncompleteSettingsNameWhatIsMissing) {
  // An appId of 0 counts as not set, just like the absent appSecret, and one line names both.
  Asset(R"({"appId": 0, "appKey": "1111"})");
  EXPECT_FALSE(WendSettings::Load());
  EXPECT_TRUE(log.Has("Wend settings: appId, appSecret not set"));
}

TEST_F(WendSettingsTest, ThePackagedAssetIsComplete) {
  // The fresh data directory has no override file, so the values checked come from the packaged
  // asset alone.
  engine::Paths::SetResourcesPath(std::string(WW_ASSET_DIR) + "/Resources");
  auto settings = WendSettings::Load();
  ASSERT_TRUE(settings);
  EXPECT_GE(settings->appId, 100000);
  EXPECT_LE(settings->appId, 999999);
  // Only the lengths are compared, so a failure prints numbers and not the credentials.
  EXPECT_EQ(settings->appKey.size(), 4u);
  EXPECT_EQ(settings->appSecret.size(), 32u);
}

}  // namespace
}  // namespace services
