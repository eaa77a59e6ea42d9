// The store-services classes on the desktop: availability, permissions and the kept advertising
// id with the player's limit-ad-tracking choice.
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/publisher/AdvertisingIdClient.h"
#include "platform/publisher/ContextCompat.h"
#include "platform/publisher/DesktopAdvertisingId.h"
#include "platform/publisher/GoogleApiAvailability.h"
#include "tests/platform/publisher/PublisherTestSupport.h"

namespace platform::publisher {
namespace {

using java::JavaClass;
using java::JavaObject;

// Calls the store-services classes by name through the Java bridge, over a fresh data directory.
// Id and Limited request a new Info on each call, so a test can rewrite a file between two calls
// and see the effect in the next answer. The id and the player's choice sit in separate files, and
// the tests damage, replace or block these to see which id is reported and which is kept. Some
// tests use DesktopAdvertisingId directly.
class AdvertisingIdTest : public publishertest::PublisherTest {
 protected:
  // Base classes are constructed first, so the bridge exists and its classes are registered before
  // this runs.
  JavaObject activity = java::android::GamePlayer::CurrentActivity();

  JavaObject Info() {
    return JavaClass(AdvertisingIdClient::kClassName)
        .CallStatic<JavaObject>("getAdvertisingIdInfo", activity);
  }
  std::string Id() { return Info().Call<std::string>("getId"); }
  bool Limited() { return Info().Call<bool>("isLimitAdTrackingEnabled"); }
};

TEST_F(AdvertisingIdTest, TheDesktopHasPlayServicesAndTheDeclaredPermissions) {
  JavaObject api = JavaClass(GoogleApiAvailability::kClassName).CallStatic<JavaObject>("getInstance");
  EXPECT_EQ(api.Call<int>("isGooglePlayServicesAvailable", activity), 0);
  // Repeated calls hand out the same Java object.
  EXPECT_TRUE(api == JavaClass(GoogleApiAvailability::kClassName).CallStatic<JavaObject>("getInstance"));
  EXPECT_THROW(api.Call<int>("isGooglePlayServicesAvailable", nullptr), java::JavaException);

  JavaClass compat(ContextCompat::kClassName);
  // As on Android, 0 means granted and -1 denied.
  EXPECT_EQ(
      compat.CallStatic<int>("checkSelfPermission", activity, "com.google.android.gms.permission.AD_ID"), 0);
  EXPECT_EQ(compat.CallStatic<int>("checkSelfPermission", activity, "android.permission.CAMERA"), -1);
  EXPECT_THROW(compat.CallStatic<int>("checkSelfPermission", activity, nullptr), java::JavaException);
}

TEST_F(AdvertisingIdTest, TheIdIsMadeOnceAndKeptInTheDataDirectory) {
  const std::string id = Id();
  EXPECT_TRUE(DesktopAdvertisingId::IsUuid(id)) << id;
  EXPECT_NE(id, DesktopAdvertisingId::kZeroId);
  EXPECT_FALSE(Limited());
  EXPECT_EQ(Id(), id);
  // A later run (a new bridge) reads the same id back.
  java::Bridge next;
  PublisherClasses::Register(next.registry());
  EXPECT_EQ(Id(), id);
  EXPECT_EQ(Info().ToString().find(id), std::string::npos);  // an Info's text never shows the id
}

TEST_F(AdvertisingIdTest, LimitingAdTrackingReportsTheAllZeroIdAndKeepsTheRealOne) {
  const std::string id = Id();
  WriteFile(DesktopAdvertisingId::kConfigFile, R"({"limitAdTracking": true})");
  // The file is read again on the next request, with no restart. Only the reported id changes:
  // switching the limit off below brings back the id from before.
  EXPECT_EQ(Id(), DesktopAdvertisingId::kZeroId);
  EXPECT_TRUE(Limited());
  WriteFile(DesktopAdvertisingId::kConfigFile, R"({"limitAdTracking": false})");
  EXPECT_EQ(Id(), id);
}

TEST_F(AdvertisingIdTest, DamagedFilesGiveANewIdAndALimitedReading) {
  WriteFile(DesktopAdvertisingId::kIdFile, "not an id\n");
  const std::string id = Id();
  EXPECT_TRUE(DesktopAdvertisingId::IsUuid(id));
  // The replacement has been kept, so the damaged file costs one new id and not a new one per
  // request.
  EXPECT_EQ(Id(), id);
  EXPECT_TRUE(log.Contains("does not hold an advertising id"));

  // A number in place of a boolean, broken JSON and a wrong top-level type: a choice that cannot
  // be read is taken as limited, which hides the id.
  for (const char* config : {"{\"limitAdTracking\": 1}", "{broken", "[]"}) {
    WriteFile(DesktopAdvertisingId::kConfigFile, config);
    EXPECT_TRUE(Limited()) << config;
    EXPECT_EQ(Id(), DesktopAdvertisingId::kZeroId) << config;
  }
  EXPECT_TRUE(log.Contains("counts as limited"));
}

TEST_F(AdvertisingIdTest, WithoutAWritableDataDirectoryTheRunKeepsOneIdInMemory) {
  // The parent directory does not exist, so the id file cannot be created. The second Id call
  // builds a new Info and still gets the same id, so it is held outside the Info.
  engine::Paths::SetPersistentDataPath(dir / "missing/deeper");
  const std::string id = Id();
  EXPECT_TRUE(DesktopAdvertisingId::IsUuid(id));
  EXPECT_EQ(Id(), id);
  EXPECT_TRUE(log.Contains("cannot be kept"));
}

// Two first starts at once must not end up with two ids: one makes the file, the other reads it.
TEST_F(AdvertisingIdTest, FirstStartsAtOnceAgreeOnOneId) {
  constexpr int kStarts = 8;
  // Sized up front so that each thread writes its own element and needs no lock. Each also makes
  // its own DesktopAdvertisingId, so agreement cannot come from sharing one instance.
  std::vector<std::string> ids(kStarts);
  std::vector<std::thread> starts;
  for (int i = 0; i < kStarts; ++i)
    starts.emplace_back([&ids, i] { ids[static_cast<size_t>(i)] = DesktopAdvertisingId().Current().id; });
  for (auto& s : starts) s.join();
  for (const std::string& id : ids) EXPECT_EQ(id, ids[0]);
  EXPECT_TRUE(DesktopAdvertisingId::IsUuid(ids[0]));
}

TEST_F(AdvertisingIdTest, ALinkInTheIdFilesPlaceIsReplacedNotFollowed) {
  namespace fs = std::filesystem;
  const fs::path target = fs::path(dir.path()) / "someone-elses";
  const std::string theirs = DesktopAdvertisingId::NewUuid();
  // The target holds a well-formed id, so reading through the link would return it and fail the
  // comparison below.
  WriteFile("someone-elses", theirs + "\n");
  // Open to everybody, so a permission change made through the link would show up at the end.
  fs::permissions(target, fs::perms::all);
  fs::create_symlink(target, fs::path(dir.path()) / DesktopAdvertisingId::kIdFile);
  const std::string id = Id();
  EXPECT_NE(id, theirs);
  EXPECT_TRUE(DesktopAdvertisingId::IsUuid(id));
  const fs::path kept = fs::path(dir.path()) / DesktopAdvertisingId::kIdFile;
  // symlink_status looks at the entry itself, where status would follow a link and report on its
  // target.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept)));
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::all);
  EXPECT_EQ(Id(), id);
}

TEST(DesktopAdvertisingIdTest, NewIdsAreVersionFourUuidsAndDiffer) {
  const std::string a = DesktopAdvertisingId::NewUuid(), b = DesktopAdvertisingId::NewUuid();
  EXPECT_TRUE(DesktopAdvertisingId::IsUuid(a)) << a;
  // Groups of 8 and 4 digits with their dashes put the version digit at index 14; the variant
  // digit is at 19 and may be 8, 9, a or b.
  EXPECT_EQ(a[14], '4');
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos) << a;
  EXPECT_NE(a, b);
  // One digit short, then a letter where a dash belongs, then a digit that is not hexadecimal.
  EXPECT_FALSE(DesktopAdvertisingId::IsUuid("38400000-8cf0-11bd-b23e-10b96e40000"));
  EXPECT_FALSE(DesktopAdvertisingId::IsUuid("38400000x8cf0-11bd-b23e-10b96e40000d"));
  EXPECT_FALSE(DesktopAdvertisingId::IsUuid("g8400000-8cf0-11bd-b23e-10b96e40000d"));
}

}  // namespace
}  // namespace platform::publisher
