// The SDK initialiser on the desktop: its start and its messages as lines of publisher.jsonl,
// and the misuse a strict SDK refuses.
#include <fstream>
#include <functional>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/publisher/WendSDKInit.h"
#include "tests/platform/publisher/PublisherTestSupport.h"

namespace platform::publisher {
namespace {

using java::JavaClass;
using java::JavaObject;

// Sets the initialiser's static fields and calls its methods by name through the Java bridge, then
// checks the lines it wrote. The order of calls matters: the fields come before InitWendSDK, the
// start before a PostMsg, and a message runs from CreateMsg through its SetMsg calls to PostMsg
// and CompleteMsg. Calls out of that order raise Java exceptions and leave no line in the file.
constexpr const char* kKey = "4821";
constexpr const char* kSecret = "Zq8Rw3Ty6Ui9Op2As5Df7Gh1Jk4Lz0Xc";

class WendSDKInitTest : public publishertest::PublisherTest {
 protected:
  JavaClass sdk{WendSDKInit::kClassName};

  void Start() {
    sdk.SetStatic("appIn", java::android::GamePlayer::CurrentActivity().Call<JavaObject>("getApplication"));
    sdk.CallStatic("SetDefaultRegion", "DE");
    // The id goes over as a Java long, hence the LL suffix; the bridge matches argument types
    // exactly, as the SetMsgInt case below shows.
    sdk.SetStatic("AppId", 654321LL);
    sdk.SetStatic("AppKey", kKey);
    sdk.SetStatic("AppSecret", kSecret);
    sdk.CallStatic("InitWendSDK");
  }
  // Gives the Java class name of the exception, or an empty string when the call went through.
  // Other C++ exceptions pass on and fail the test.
  std::string Raised(const std::function<void()>& call) {
    try {
      call();
    } catch (const java::JavaException& e) {
      return e.JavaClassName();
    }
    return "";
  }
  std::string FileText() {
    std::ifstream in(dir / WendSDKInit::kFileName);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

TEST_F(WendSDKInitTest, TheStartIsOneLineWithoutTheKeyOrTheSecret) {
  Start();
  auto lines = Lines(WendSDKInit::kFileName);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "init");
  EXPECT_EQ(lines[0]["appId"], 654321);
  EXPECT_EQ(lines[0]["region"], "DE");
  // A search from the end limited to position 0 is a starts-with test; the text after the @ is
  // left open.
  EXPECT_EQ(lines[0]["application"].get<std::string>().rfind("android.app.Application@", 0), 0u);
  EXPECT_EQ(FileText().find(kKey), std::string::npos);
  EXPECT_EQ(FileText().find(kSecret), std::string::npos);
}

TEST_F(WendSDKInitTest, APostedMessageKeepsItsFieldsInCallOrder) {
  Start();
  sdk.CallStatic("CreateMsg");
  sdk.CallStatic("SetMsg", "pack_name", "com.example.game");
  // An empty value is kept as a field and not dropped.
  sdk.CallStatic("SetMsg", "gaid", "");
  sdk.CallStatic("SetMsgInt", "client_time", 1700000000);
  sdk.CallStatic("PostMsg", "10001", "101");
  sdk.CallStatic("CompleteMsg");
  sdk.CallStatic("CreateMsg");
  sdk.CallStatic("SetMsgInt", "allonline_time", 95);
  sdk.CallStatic("PostMsg", "60001", "601");
  sdk.CallStatic("CompleteMsg");

  auto lines = Lines(WendSDKInit::kFileName);
  ASSERT_EQ(lines.size(), 3u);
  lines[1].erase("ts");
  EXPECT_EQ(
      lines[1].dump(),
      "{\"event\":\"message\",\"codes\":[\"10001\",\"101\"],\"fields\":{\"pack_name\":\"com.example.game\","
      "\"gaid\":\"\",\"client_time\":1700000000}}");
  EXPECT_EQ(lines[2]["fields"].dump(), "{\"allonline_time\":95}");
  EXPECT_EQ(lines[2]["codes"].dump(), "[\"60001\",\"601\"]");
}

TEST_F(WendSDKInitTest, MisuseIsRefusedAndWritesNothing) {
  // Before the start a message cannot go out.
  sdk.CallStatic("CreateMsg");
  EXPECT_EQ(Raised([&] { sdk.CallStatic("PostMsg", "10001", "101"); }), "java.lang.IllegalStateException");
  // The start needs every credential; the reason names the field, never a value.
  sdk.SetStatic("appIn", java::android::GamePlayer::CurrentActivity().Call<JavaObject>("getApplication"));
  sdk.SetStatic("AppId", 654321LL);
  sdk.SetStatic("AppKey", kKey);
  try {
    sdk.CallStatic("InitWendSDK");
    FAIL() << "started without a secret";
  } catch (const java::JavaException& e) {
    EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: AppSecret is not set");
  }
  // The refused start did not block a later one: with the secret set as well, it succeeds.
  Start();
  // Ends the message opened before the start, so the SetMsg below has none to write to.
  sdk.CallStatic("CompleteMsg");
  EXPECT_EQ(Raised([&] { sdk.CallStatic("SetMsg", "a", "b"); }), "java.lang.IllegalStateException");
  sdk.CallStatic("CreateMsg");
  EXPECT_EQ(Raised([&] { sdk.CallStatic("SetMsg", nullptr, "b"); }), "java.lang.NullPointerException");
  // The method takes an int, so a long finds no match and the call fails before it reaches the
  // message.
  EXPECT_EQ(Raised([&] { sdk.CallStatic("SetMsgInt", "n", 1LL); }), "java.lang.NoSuchMethodError");
  // The message is still open after the refused calls and goes out with no fields. Once posted it
  // accepts no more, even before CompleteMsg.
  sdk.CallStatic("PostMsg", "1", "2");
  EXPECT_EQ(Raised([&] { sdk.CallStatic("SetMsg", "late", "x"); }), "java.lang.IllegalStateException");
  EXPECT_EQ(Lines(WendSDKInit::kFileName).size(), 2u);  // the start and the one posted message
}

}  // namespace
}  // namespace platform::publisher
