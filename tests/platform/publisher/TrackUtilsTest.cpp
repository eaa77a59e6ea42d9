// The tracking library on the desktop: one JSON line per call in tracking.jsonl, appended.
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/publisher/TrackUtils.h"
#include "tests/platform/publisher/PublisherTestSupport.h"

namespace platform::publisher {
namespace {

using java::JavaClass;

// Calls the tracking methods by name through the Java bridge and reads the resulting file back,
// mostly as parsed JSON lines. The tests fix the order of the fields, the masking of the
// advertising id, the matching of argument types and the exception raised when the file cannot be
// written.
class TrackUtilsTest : public publishertest::PublisherTest {};

// Masking keeps the first and last four characters, so this id is written as 3840****000d.
constexpr const char* kId = "38400000-8cf0-11bd-b23e-10b96e40000d";

TEST_F(TrackUtilsTest, EachCallAppendsOneLineWithItsFieldsAfterWhatIsThere) {
  WriteFile(TrackUtils::kFileName, "{\"earlier\":true}\n");
  JavaClass track(TrackUtils::kClassName);
  track.CallStatic("trackGameLevelStart", "com.example.game", kId, "12");
  track.CallStatic("trackAdExposeRevenue", "com.example.game", kId, 0, "USD", "App Open", "open-1", "DRAV");

  auto lines = Lines(TrackUtils::kFileName);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].dump(), "{\"earlier\":true}");
  EXPECT_EQ(lines[1].begin().key(), "ts");
  EXPECT_EQ(lines[1]["ts"].get<std::string>().back(), 'Z');  // UTC
  // The time differs from run to run, so it is removed before the comparison. The parsed JSON
  // keeps its key order, so comparing the dumped text checks the order of the fields as well.
  lines[1].erase("ts");
  EXPECT_EQ(
      lines[1].dump(),
      "{\"event\":\"trackGameLevelStart\",\"packageName\":\"com.example.game\",\"gaid\":\"3840****000d\","
      "\"level\":\"12\"}");
  lines[2].erase("ts");
  EXPECT_EQ(
      lines[2].dump(),
      "{\"event\":\"trackAdExposeRevenue\",\"packageName\":\"com.example.game\",\"gaid\":\"3840****000d\","
      "\"revenue\":0,\"currency\":\"USD\",\"adFormat\":\"App Open\",\"adPlacement\":\"open-1\","
      "\"adSdk\":\"DRAV\"}");
}

TEST_F(TrackUtilsTest, TheFileNeverHoldsTheFullIdButKeepsTheAllZeroOne) {
  JavaClass track(TrackUtils::kClassName);
  track.CallStatic("trackGameLevelSuccessful", "p", kId, "3");
  track.CallStatic("trackGameLevelFailed", "p", "00000000-0000-0000-0000-000000000000", "3");
  auto lines = Lines(TrackUtils::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "trackGameLevelSuccessful");
  EXPECT_EQ(lines[1]["gaid"], "00000000-0000-0000-0000-000000000000");
  // Searches the raw text, which would reveal the id in whatever field it appeared.
  std::ifstream in(dir / TrackUtils::kFileName);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all.find(kId), std::string::npos);
}

TEST_F(TrackUtilsTest, ArgumentsOfTheWrongTypeFindNoMethod) {
  JavaClass track(TrackUtils::kClassName);
  // The revenue is a Java int: a long finds no such method, as on a device.
  EXPECT_THROW(track.CallStatic("trackAdExposeRevenue", "p", kId, 0LL, "USD", "Banner", "b", "DRAV"),
               java::JavaException);
  // The call was refused before anything was written; a file that does not exist also reads as no
  // lines.
  EXPECT_TRUE(Lines(TrackUtils::kFileName).empty());
}

TEST_F(TrackUtilsTest, AnUnwritableDataDirectoryRaisesAnIOException) {
  // The missing parent directory makes the file impossible to create, and the caller is told so by
  // a Java exception.
  engine::Paths::SetPersistentDataPath(dir / "missing/deeper");
  try {
    JavaClass(TrackUtils::kClassName).CallStatic("trackGameLevelStart", "p", kId, "1");
    FAIL() << "no exception";
  } catch (const java::JavaException& e) {
    EXPECT_EQ(e.JavaClassName(), "java.io.IOException");
  }
}

}  // namespace
}  // namespace platform::publisher
