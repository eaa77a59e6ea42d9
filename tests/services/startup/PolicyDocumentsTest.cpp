// The policy documents: the one-time copy into the data directory, opening a copy, and the links
// of a rich text.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/storage/Paths.h"
#include "engine/storage/WebRequest.h"
#include "engine/storage/WebTransport.h"
#include "engine/ui/Text.h"
#include "platform/java/Bridge.h"
#include "platform/java/JavaClass.h"
#include "platform/java/ScriptedResults.h"
#include "platform/java/android/FileProvider.h"
#include "platform/java/android/GamePlayer.h"
#include "services/startup/HtmlUtils.h"
#include "services/startup/HyperLink.h"
#include "services/startup/PrivacyPolicy.h"
#include "services/startup/PrivacyPolicyManager.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

namespace fs = std::filesystem;
using services::HtmlUtils;
using services::PrivacyPolicy;

// A file that can't be opened comes back as an empty string, so a missing copy shows up as a
// failed comparison and not as an exception.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next line can read it. Text already in the file is replaced.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A packaged folder and a data directory of its own, a recording opener and the log lines.
class PolicyTest : public ::testing::Test {
 protected:
  // The old paths are read in the initialiser list because the body then points both at the
  // temporary directories. The packaged folder starts empty, so a test that wants documents there
  // has to call PackBoth or Write.
  PolicyTest()
      : savedData(engine::Paths::persistentDataPath()),
        savedStreaming(engine::Paths::streamingAssetsPath()),
        sink(engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
          // An error line goes into both lists, so Lines() can find it too, while errors alone
          // answers how many failures were reported.
          lines.push_back(line);
          if (level == engine::LogLevel::Error) errors.push_back(line);
        })) {
    fs::create_directory(packaged / "");
    fs::create_directory(data / "");
    engine::Paths::SetStreamingAssetsPath(packaged.path());
    engine::Paths::SetPersistentDataPath(data.path());
    engine::Log::SetDevelopment(true);
    // Returning true reports a successful open, so the code under test carries on as usual while
    // the test keeps just the text it was given.
    engine::Application::SetUrlOpener([this](const std::string& what) {
      opened.push_back(what);
      return true;
    });
  }
  // The opener and the sink both capture this. They are taken out here, in the destructor body,
  // because the vectors they write to are destroyed right after it.
  ~PolicyTest() override {
    engine::Application::SetUrlOpener(nullptr);
    engine::Log::RemoveSink(sink);
    engine::Paths::SetStreamingAssetsPath(savedStreaming);
    engine::Paths::SetPersistentDataPath(savedData);
  }
  void PackBoth() {
    Write(packaged / "User Policy.html", "<p>user</p>");
    Write(packaged / "Privacy Policy.html", "<p>privacy</p>");
  }
  // Log lines that start with `prefix`, in order.
  std::vector<std::string> Lines(const std::string& prefix) const {
    // The search accepts the prefix anywhere in a line and cuts off what stands before it, so any
    // lead the logger adds drops out: "abc Read Over：/p" becomes "Read Over：/p".
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (auto at = l.find(prefix); at != std::string::npos) out.push_back(l.substr(at));
    return out;
  }

  std::string savedData, savedStreaming;
  engine::test::TempDir packaged, data;
  std::vector<std::string> lines, errors, opened;
  // Declared after lines and errors on purpose: members are built in this order, and the callback
  // given to AddSink writes to both vectors.
  int sink;
};

TEST_F(PolicyTest, FirstStartCopiesBothInOrderAndTheSecondFindsThem) {
  PackBoth();
  PrivacyPolicy::CheckPolicyFile();
  EXPECT_EQ(Read(data / "User Policy.html"), "<p>user</p>");
  EXPECT_EQ(Read(data / "Privacy Policy.html"), "<p>privacy</p>");
  // Comparing whole vectors checks the number and the order of the lines as well as their text.
  // The prefixes must match exactly, including the full-width colon and the space that stands
  // before it here but not in the "Read Over" lines.
  EXPECT_EQ(Lines("Write Over ："),
            (std::vector<std::string>{"Write Over ：" + (data / "User Policy.html"),
                                      "Write Over ：" + (data / "Privacy Policy.html")}));
  EXPECT_EQ(Lines("Read Over："),
            (std::vector<std::string>{"Read Over：" + (packaged / "User Policy.html"),
                                      "Read Over：" + (packaged / "Privacy Policy.html")}));

  // Only the log is emptied. The two copies stay in the data directory, and they are what makes
  // the next call a second start.
  lines.clear();
  fs::remove(packaged / "User Policy.html");  // a second start must not read it
  PrivacyPolicy::CheckPolicyFile();
  EXPECT_TRUE(Lines("不存在HTML").empty());
  EXPECT_TRUE(errors.empty());
  // One such line per document, so two show that the second start still went through both names.
  EXPECT_EQ(Lines("读取 HTML : ").size(), 2u);
}

TEST_F(PolicyTest, AnExistingCopyIsNeverReplaced) {
  PackBoth();
  // The text differs from the packaged one, so a replacement would be visible. The call still
  // returns the path, which means its result does not tell a new copy from one that was already
  // there.
  Write(data / "User Policy.html", "older version");
  EXPECT_EQ(HtmlUtils::CopyHtmlToPersistent("User Policy.html"), data / "User Policy.html");
  EXPECT_EQ(Read(data / "User Policy.html"), "older version");
}

TEST_F(PolicyTest, AFailedReadWritesNothingAndTheNextStartTriesAgain) {
  // Nothing has been packed yet, so the read has no source file and the result is empty instead of
  // a path.
  EXPECT_EQ(HtmlUtils::CopyHtmlToPersistent("User Policy.html"), std::nullopt);
  EXPECT_FALSE(fs::exists(data / "User Policy.html"));
  // An ASSERT, because the next line indexes errors[0] and must not run on an empty vector.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("读取 HTML 失败: "), std::string::npos);
  // Walks the whole directory and not just the final name, so a temporary file under another name
  // would be caught too.
  for (const auto& entry : fs::directory_iterator(data.path()))
    ADD_FAILURE() << "left behind: " << entry.path();

  // The same call in the same process now succeeds, so an earlier failure is not remembered.
  PackBoth();
  EXPECT_EQ(HtmlUtils::CopyHtmlToPersistent("User Policy.html"), data / "User Policy.html");
}

// The disk fills up during the copy: the write stops part way, and no half document is left for
// later starts to take for the copy.
TEST_F(PolicyTest, AWriteThatStopsPartWayLeavesNoCopy) {
  // 65,536 bytes against a limit of 4,096: the document is sixteen times too large to fit.
  Write(packaged / "User Policy.html", std::string(64 * 1024, 'x'));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Just the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again without special rights.
  rlimit small = saved;
  small.rlim_cur = 4096;  // writes past 4 kB fail as on a full disk
  // The default action of SIGXFSZ ends the process. With the signal ignored, the oversized write
  // returns an error that the copy code can handle.
  auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is stored and checked later, since the limit covers every file the process writes,
  // including test output sent to a file. Limit and signal handler are put back first.
  const auto copied = HtmlUtils::CopyHtmlToPersistent("User Policy.html");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  EXPECT_EQ(copied, std::nullopt);
  EXPECT_EQ(errors.size(), 1u);
  for (const auto& entry : fs::directory_iterator(data.path()))
    ADD_FAILURE() << "left behind: " << entry.path() << " (" << fs::file_size(entry.path()) << " bytes)";
  // With the limit back, the same call has to deliver all 65,536 bytes, which shows that the
  // failed attempt left nothing in its way.
  EXPECT_EQ(HtmlUtils::CopyHtmlToPersistent("User Policy.html"), data / "User Policy.html");
  EXPECT_EQ(fs::file_size(data / "User Policy.html"), 64u * 1024u);
}

TEST_F(PolicyTest, OnlyAPlainFileNameIsCopied) {
  // This file really exists, so the refusal of "../outside.html" below cannot be explained by a
  // missing source.
  Write(packaged / "../outside.html", "x");
  for (std::string name : {"", "..", "../outside.html", "sub/User Policy.html"}) {
    // Emptied for each name, so the count of one below belongs to that name alone.
    errors.clear();
    EXPECT_EQ(HtmlUtils::CopyHtmlToPersistent(name), std::nullopt) << name;
    EXPECT_EQ(errors.size(), 1u) << name;
  }
}

TEST_F(PolicyTest, OpensOnlyTheCopiedPolicyDocuments) {
  PackBoth();
  PrivacyPolicy::CheckPolicyFile();
  // Puts a real file in the data directory under another name: "prefs.json" has to be refused for
  // its name, not because it is absent.
  Write(data / "prefs.json", "{}");
  struct Case {
    std::string name;
    bool opens;
  } cases[] = {
      {"User Policy.html", true},
      {"Privacy Policy.html", true},
      {"prefs.json", false},
      {"../User Policy.html", false},
      {"", false},
      {"user policy.html", false},
  };
  // Both lists start empty in each round. An accepted name yields exactly one opened path and no
  // error, a refused one exactly one error and no opened path.
  for (const Case& c : cases) {
    opened.clear();
    errors.clear();
    PrivacyPolicy::OpenHtml(c.name);
    if (c.opens) {
      EXPECT_EQ(opened, std::vector<std::string>{data / c.name}) << c.name;
      EXPECT_TRUE(errors.empty()) << c.name;
    } else {
      EXPECT_TRUE(opened.empty()) << c.name;
      EXPECT_EQ(errors.size(), 1u) << c.name;
    }
  }
}

TEST_F(PolicyTest, ADocumentNeverCopiedDoesNotOpen) {
  PrivacyPolicy::OpenHtml("Privacy Policy.html");
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(errors.size(), 1u);
  // Cutting at "HTML" drops the logger's lead. The message names the path in the data directory,
  // the place where the copy was looked for.
  EXPECT_EQ(errors[0].substr(errors[0].find("HTML")), "HTML 文件不存在: " + (data / "Privacy Policy.html"));
}

TEST_F(PolicyTest, TheManagerCopiesWhenItsObjectIsCreated) {
  PackBoth();
  engine::Engine engine;
  // No engine step follows, so the copying has to happen while the component is being added, not
  // in a later frame.
  engine::Object::Create("PrivacyPolicyManager").AddComponent<services::PrivacyPolicyManager>();
  EXPECT_TRUE(fs::exists(data / "User Policy.html"));
  EXPECT_TRUE(fs::exists(data / "Privacy Policy.html"));
}

// The same on Android: the packaged file is read by a web request, the copy opens through the
// file provider and a VIEW intent on the Java bridge.
class AndroidPolicyTest : public PolicyTest {
 protected:
  using Result = engine::WebRequest::Result;
  // The engine member is built before this body runs, so its WebTransport service is there to take
  // the answer function. The base constructor has already redirected both paths.
  AndroidPolicyTest() {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Serves the packaged folder as the package's web request would, noting each request.
    engine.Service<engine::WebTransport>().answer = [this](const std::string& uri) {
      requested.push_back(uri);
      // A canned answer wins over the packaged folder. That lets a test fail a request although
      // the file exists.
      if (answer) return *answer;
      // Starts as a 404 and becomes a success only if the file opens, so an unpacked document
      // looks like a missing package entry.
      engine::WebRequest::Response r{Result::ProtocolError, 404, "HTTP/1.1 404 Not Found", {}};
      if (std::ifstream in{uri, std::ios::binary}) {
        std::string text = Read(uri);
        r = {Result::Success, 200, "", {text.begin(), text.end()}};
      }
      return r;
    };
  }
  // The base destructor runs after this one and puts the paths, the sink and the opener back.
  ~AndroidPolicyTest() override { engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer); }
  // The Java calls made, with object ids left out ("java.io.File@7" reads "java.io.File@").
  std::vector<std::string> JavaCalls() {
    std::vector<std::string> out;
    // The ids are numbers given to objects at run time. Without them the call texts can be
    // compared with fixed strings.
    for (const std::string& call : bridge.recorder().CallTexts())
      out.push_back(std::regex_replace(call, std::regex("@[0-9]+"), "@"));
    return out;
  }

  engine::Engine engine;
  platform::java::Bridge bridge{platform::java::Recording::On};
  std::vector<std::string> requested;
  // Empty means that requests are served from the packaged folder.
  std::optional<engine::WebRequest::Response> answer;
};

TEST_F(AndroidPolicyTest, TheFirstStartRequestsBothFromThePackageAndTheSecondNothing) {
  PackBoth();
  PrivacyPolicy::CheckPolicyFile();
  // The exact list shows one request per document, with the user policy first.
  EXPECT_EQ(requested,
            (std::vector<std::string>{packaged / "User Policy.html", packaged / "Privacy Policy.html"}));
  EXPECT_EQ(Read(data / "User Policy.html"), "<p>user</p>");
  EXPECT_EQ(Read(data / "Privacy Policy.html"), "<p>privacy</p>");
  EXPECT_EQ(Lines("Read Over：").size(), 2u);

  // The copies now exist, so the second start has to decide from the data directory alone, without
  // a request.
  requested.clear();
  PrivacyPolicy::CheckPolicyFile();
  EXPECT_TRUE(requested.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(AndroidPolicyTest, ARequestThatFailsOrStopsHalfwayWritesNothing) {
  PackBoth();
  // The first 6 of the 14 bytes of "<p>privacy</p>", matching the error text of the third case.
  const std::string half = "<p>pri";
  // The third case carries status 200 and a body that is not empty, so neither of these may be
  // taken as success: the result field has to decide.
  const engine::WebRequest::Response cases[] = {
      {Result::ConnectionError, 0, "Cannot connect to destination host", {}},
      {Result::ProtocolError, 404, "HTTP/1.1 404 Not Found", {}},
      {Result::DataProcessingError, 200, "Received 6 of 14 bytes", {half.begin(), half.end()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    answer = c;
    errors.clear();
    EXPECT_EQ(HtmlUtils::CopyHtmlToPersistent("Privacy Policy.html"), std::nullopt);
    ASSERT_EQ(errors.size(), 1u);
    // The log line ends with the error text of the response, so each of the three causes can be
    // told apart in the log.
    EXPECT_EQ(errors[0].substr(errors[0].find("读取")), "读取 HTML 失败: " + c.error);
    for (const auto& entry : fs::directory_iterator(data.path()))
      ADD_FAILURE() << "left behind: " << entry.path();
  }
  // Requests go to the packaged folder again, and the same document is then copied in full.
  answer.reset();
  EXPECT_EQ(HtmlUtils::CopyHtmlToPersistent("Privacy Policy.html"), data / "Privacy Policy.html");
  EXPECT_EQ(Read(data / "Privacy Policy.html"), "<p>privacy</p>");
}

TEST_F(AndroidPolicyTest, OpensTheCopyThroughTheFileProviderWithAReadOnlyViewIntent) {
  PackBoth();
  PrivacyPolicy::CheckPolicyFile();
  // Drops the calls recorded so far, so the list below holds nothing but what OpenHtml does.
  bridge.recorder().Clear();
  PrivacyPolicy::OpenHtml("Privacy Policy.html");
  const std::string authority = engine::Application::identifier() + ".fileprovider";
  // The order matters as well: the provider turns the file into a Uri before the intent is filled,
  // and startActivity comes last, when data, type and flags are set.
  EXPECT_EQ(JavaCalls(), (std::vector<std::string>{
                             "android.app.Activity.getPackageName()",
                             "new java.io.File(\"" + (data / "Privacy Policy.html") + "\")",
                             "androidx.core.content.FileProvider.getUriForFile(android.app.Activity@, \"" +
                                 authority + "\", java.io.File@)",
                             "new android.content.Intent(\"android.intent.action.VIEW\")",
                             "android.content.Intent.setDataAndType(android.net.Uri@, \"text/html\")",
                             "android.content.Intent.addFlags(1)",
                             "android.app.Activity.startActivity(android.content.Intent@)",
                         }));
  // The opener is told the plain path of the copy, not the Uri that went into the intent.
  EXPECT_EQ(opened, std::vector<std::string>{data / "Privacy Policy.html"}) << "the device's viewer shows it";
  EXPECT_TRUE(errors.empty());

  // Names other than the two documents never reach the bridge.
  bridge.recorder().Clear();
  PrivacyPolicy::OpenHtml("../prefs.sqlite3");
  EXPECT_TRUE(JavaCalls().empty());
}

TEST_F(AndroidPolicyTest, AFailureOnTheJavaSideIsOneErrorLineAndNothingOpens) {
  PackBoth();
  PrivacyPolicy::CheckPolicyFile();
  // Two separate causes: the file provider throws, or there is no current activity to start from.
  // Both must end the same way, with the exception kept inside OpenHtml.
  const std::function<void()> faults[] = {
      [&] {
        bridge.scripts().Add(platform::java::android::FileProvider::kClassName, "getUriForFile",
                             platform::java::ScriptedOutcome::Throw("java.lang.IllegalArgumentException",
                                                                    "Failed to find configured root"));
      },
      [&] {
        platform::java::JavaClass(platform::java::android::GamePlayer::kClassName)
            .SetStatic(platform::java::android::GamePlayer::kCurrentActivity, nullptr);
      },
  };
  for (const auto& fault : faults) {
    // Removes the scripted exception of the round before, so the second round fails because of the
    // null activity alone.
    bridge.scripts().Clear();
    fault();
    errors.clear();
    opened.clear();
    PrivacyPolicy::OpenHtml("User Policy.html");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(errors.size(), 1u);
  }
}

TEST_F(PolicyTest, OnTheDesktopNothingCrossesTheJavaBridge) {
  PackBoth();
  PrivacyPolicy::CheckPolicyFile();
  engine::Engine engine;
  // A live, recording bridge is needed here: the empty call list then means that no call was made,
  // not that nobody was listening.
  platform::java::Bridge bridge{platform::java::Recording::On};
  PrivacyPolicy::OpenHtml("User Policy.html");
  EXPECT_TRUE(bridge.recorder().CallTexts().empty());
  EXPECT_EQ(opened, std::vector<std::string>{data / "User Policy.html"});
}

// Links of a rich text on a canvas.
class HyperLinkTest : public uitest::UiTest {
 protected:
  // GTEST_SKIP returns from SetUp at once, so without fonts label and link stay null and the test
  // body does not run.
  void SetUp() override {
    if (!engine::Font::Available()) GTEST_SKIP() << "DejaVu fonts are not installed";
    engine::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    label = &Element("Policy", canvasObject, {100, 500}, {900, 300}).AddComponent<engine::Text>();
    label->fontSize = 40;
    // The links are numbered from 0 in the order of the text: web, local file, mail, policy
    // document. The tests pass these numbers to MiddleOfLink.
    label->text =
        "See <link=\"https://example.org/user\">terms</link> or "
        "<link=\"file:///etc/passwd\">this</link> and <link=\"mailto:help@example.org\">mail</link>, "
        "our <link=\"Privacy Policy.html\">policy</link>.";
    link = &label->gameObject().AddComponent<services::HyperLink>();
    engine::Paths::SetPersistentDataPath(data.path());
    // Written straight into the data directory, without the copy step, so that the fourth link has
    // a document to open.
    Write(fs::path(data.path()) / "Privacy Policy.html", "<p>privacy</p>");
  }
  // Also runs after a skipped SetUp, so it touches global settings only and not label or link.
  ~HyperLinkTest() override {
    engine::Application::SetUrlOpener(nullptr);
    engine::Paths::SetPersistentDataPath(savedData);
  }
  // Each laid-out segment points to a parsed run, and the run holds its link number. The centre of
  // the first matching segment is converted from the label's local space to world space. A link
  // broken over two lines is therefore clicked in its first piece.
  engine::Vector2 MiddleOfLink(int index) {
    for (const engine::TextSegment& s : label->layout().segments)
      if (label->parsed().runs[s.run].link == index) {
        engine::Vector2 local = s.rect.center();
        engine::Vector3 world = label->rectTransform()->TransformPoint({local.x, local.y, 0});
        return {world.x, world.y};
      }
    ADD_FAILURE() << "no piece of link " << index;
    return {};
  }
  // Calls the handler directly with nothing but a position, so the test covers finding the link
  // under a point, not the routing of pointer events.
  void Click(engine::Vector2 at) {
    engine::PointerEventData e;
    e.position = at;
    link->OnPointerClick(e);
  }
  engine::Text* label = nullptr;
  services::HyperLink* link = nullptr;
  std::vector<std::string> opened;
  // This initialiser runs during construction, before SetUp changes the path, so it holds the
  // value to put back.
  std::string savedData = engine::Paths::persistentDataPath();
  engine::test::TempDir data;
};

TEST_F(HyperLinkTest, OpensWebAndMailLinksAndThePolicyCopiesOnlyAndNothingBetweenThem) {
  Click(MiddleOfLink(0));
  Click(MiddleOfLink(1));  // a local file: refused by the opener's gate
  Click(MiddleOfLink(2));
  Click(MiddleOfLink(3));  // a policy document: the game's copy
  Click({105, 795});       // "See", plain text
  // Five clicks leave three entries: the local file and the plain text add nothing, and the policy
  // link arrives as the full path of the copy.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/user", "mailto:help@example.org",
                                              (fs::path(data.path()) / "Privacy Policy.html").string()}));
}

}  // namespace
