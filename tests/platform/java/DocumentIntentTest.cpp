// Opening a document the Android way on the emulated device: a java.io.File, a content URI from the
// game's file provider, and a VIEW intent that the document viewer answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "platform/java/Bridge.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/DocumentViewer.h"
#include "platform/java/android/FileProvider.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/java/android/Intent.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/platform/java/Raised.h"

namespace platform::java {
namespace {

using test::Raised;

namespace fs = std::filesystem;
using android::FileProvider;
using android::Intent;

// Points the data path at a temporary directory and replaces the URL opener with one that notes
// each path in opened, so a viewed document shows up there. Both settings belong to the engine and
// outlive the fixture, so the destructor has to reset them.
class DocumentIntentTest : public ::testing::Test {
 protected:
  // The old path is read in the initialiser list, before the body replaces it; read any later, it
  // would be the temporary directory.
  DocumentIntentTest() : savedData(engine::Paths::persistentDataPath()) {
    engine::Paths::SetPersistentDataPath(data.path());
    std::ofstream(data / "User Policy.html") << "<p>user</p>";
    // The lambda captures this, so it must be removed before the fixture is gone. The destructor
    // does that first.
    engine::Application::SetUrlOpener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  ~DocumentIntentTest() override {
    engine::Application::SetUrlOpener(nullptr);
    engine::Paths::SetPersistentDataPath(savedData);
  }

  JavaObject Activity() { return android::GamePlayer::CurrentActivity(); }
  // Makes the call as Java code would, with the activity as context and the path wrapped in a
  // java.io.File. A different authority can be passed to see it refused.
  JavaObject UriFor(const std::string& path, const std::string& authority = FileProvider::Authority()) {
    return JavaClass(FileProvider::kClassName)
        .CallStatic<JavaObject>("getUriForFile", Activity(), authority, JavaObject("java.io.File", path));
  }
  JavaObject ViewIntent(const JavaObject& uri, int flags, const std::string& type = "text/html",
                        const std::string& action = Intent::kActionView) {
    JavaObject intent(Intent::kClassName, action);
    // Uri and type are set in one call because on Android setData and setType each clear what the
    // other one set.
    intent.Call<JavaObject>("setDataAndType", uri, type);
    intent.Call<JavaObject>("addFlags", flags);
    return intent;
  }
  std::string savedData;
  engine::test::TempDir data, outside;
  std::vector<std::string> opened;
  Bridge bridge;
  engine::LogCapture log;
};

TEST_F(DocumentIntentTest, TheProviderGivesContentUrisOnlyForFilesInTheDataDirectory) {
  EXPECT_EQ(FileProvider::Authority(), engine::Application::identifier() + ".fileprovider");
  // The place of the file below the data directory becomes the part after /files/. The space is
  // percent-encoded in the URI's text, while getPath below gives it back decoded.
  EXPECT_EQ(UriFor(data / "User Policy.html").ToString(),
            "content://" + FileProvider::Authority() + "/files/User%20Policy.html");
  fs::create_directory(data / "sub");
  // The step into sub and back out cancels, so the URI names the same file as the direct path
  // does.
  EXPECT_EQ(UriFor(data / "sub/../User Policy.html").Call<std::string>("getPath"), "/files/User Policy.html");

  std::ofstream(outside / "secret.txt") << "x";
  // The link itself lies in the data directory and only its target is outside, so comparing the
  // path's text alone would let it through.
  fs::create_symlink(outside / "secret.txt", data / "link.txt");
  struct Case {
    std::string path;
    std::string authority;
    const char* raised;
  } cases[] = {
      {outside / "secret.txt", FileProvider::Authority(), exceptions::kIllegalArgument},
      {data / "../" + fs::path(outside.path()).filename().string() + "/secret.txt", FileProvider::Authority(),
       exceptions::kIllegalArgument},
      {data / "link.txt", FileProvider::Authority(), exceptions::kIllegalArgument},  // leads outside
      {data.path(), FileProvider::Authority(), exceptions::kIllegalArgument},        // the root itself
      {data / "User Policy.html", "com.other.app.fileprovider", exceptions::kIllegalArgument},
  };
  // The second path starts in the data directory and climbs out with "..". The last one names a
  // file that is allowed, so only the foreign authority can be the reason it is refused.
  for (const Case& c : cases)
    EXPECT_EQ(Raised([&] { UriFor(c.path, c.authority); }), c.raised) << c.path << " " << c.authority;
  // File and authority are both valid here, so the null context alone is at fault, and it raises a
  // different class from the cases above.
  EXPECT_EQ(Raised([&] {
              JavaClass(FileProvider::kClassName)
                  .CallStatic<JavaObject>("getUriForFile", nullptr, FileProvider::Authority(),
                                          JavaObject("java.io.File", data / "User Policy.html"));
            }),
            exceptions::kNullPointer);
}

TEST_F(DocumentIntentTest, TheViewerShowsAnHtmlDocumentOnlyWithAReadGrant) {
  const JavaObject uri = UriFor(data / "User Policy.html");
  Activity().Call("startActivity", ViewIntent(uri, Intent::kFlagGrantReadUriPermission));
  // The viewer turns the content URI back into the file it stands for: the opener gets the path,
  // not the URI.
  EXPECT_EQ(opened, std::vector<std::string>{data / "User Policy.html"});

  // Emptied so that the next check speaks of the second intent alone.
  opened.clear();
  // Without the grant startActivity still returns normally; the denial shows only in the log and
  // in nothing being opened.
  Activity().Call("startActivity", ViewIntent(uri, 0));
  EXPECT_TRUE(opened.empty()) << "no grant: the viewer cannot read the file";
  EXPECT_TRUE(log.Contains("permission denial"));

  // Intents no activity on the device answers.
  for (const JavaObject& intent :
       {ViewIntent(uri, 1, "text/plain"), ViewIntent(uri, 1, "text/html", "android.intent.action.EDIT"),
        ViewIntent(JavaObject(), 1)}) {
    // Each intent departs from an accepted one in a single respect: the type, the action or the
    // missing URI. Here startActivity itself raises, unlike with the missing grant above.
    EXPECT_EQ(Raised([&] { Activity().Call("startActivity", intent); }),
              android::DocumentViewer::kActivityNotFound)
        << intent.ToString();
  }
  EXPECT_TRUE(opened.empty());
  // Flags are printed in hexadecimal with a 0x prefix.
  EXPECT_EQ(ViewIntent(uri, 3).ToString(), "Intent { act=android.intent.action.VIEW dat=content://" +
                                               FileProvider::Authority() +
                                               "/files/User%20Policy.html typ=text/html flg=0x3 }");
}

}  // namespace
}  // namespace platform::java
