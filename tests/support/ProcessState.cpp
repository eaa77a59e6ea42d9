/*
 * Gives each test its own temporary directory and resets the state that lives for the whole
 * process. A listener added before main points HOME, XDG_DATA_HOME and TMPDIR into that directory
 * and then calls ResetProcessState. After the test it resets again, restores the variables and
 * deletes the directory. WW_TEST_LAYER decides which layers are included and reset, so a test
 * program for a low layer doesn't need the higher ones.
 */
#include "tests/support/ProcessState.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#if WW_TEST_LAYER >= 1
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#endif
#if WW_TEST_LAYER >= 2
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#endif
#if WW_TEST_LAYER >= 4
#include "platform/analytics/Analytics.h"
#include "platform/mediation/MediationSdk.h"
#endif
#if WW_TEST_LAYER >= 5
#include "services/ads/BaseAdsManager.h"
#include "services/ads/TavuAdsBase.h"
#include "services/ads/ThreadedCallback.h"
#include "services/ads/ThreadedCallbackManager.h"
#endif

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// A static inside a function is built on first use, so it doesn't depend on the order in which
// files are initialised.
std::string& Root() {
  static std::string root;
  return root;
}

// An environment variable as the process had it, put back after each test.
class SavedEnv {
 public:
  explicit SavedEnv(const char* name) : name_(name) {
    // A variable that was not set leaves value_ empty, and Restore then removes it instead of
    // setting it to an empty string.
    if (const char* v = std::getenv(name)) value_ = v;
  }
  void Set(const std::string& value) const { ::setenv(name_, value.c_str(), 1); }
  void Restore() const {
    if (value_)
      ::setenv(name_, value_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

class Isolation : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    std::string pattern = (fs::temp_directory_path() / "ww-test-XXXXXX").string();
    // mkdtemp writes the final name into pattern. Going on without a directory would let tests
    // work in the user's real home, so the run stops.
    if (!::mkdtemp(pattern.data())) std::abort();
    Root() = pattern;
    for (const char* sub : {"home", "data", "tmp"}) fs::create_directory(fs::path(Root()) / sub);
    home_.Set(Root() + "/home");
    xdg_.Set(Root() + "/data");
    tmp_.Set(Root() + "/tmp");
    // Comes after the variables are set, so the default data directory is looked up with the new
    // values.
    ResetProcessState();
  }
  // After the fixture is gone: what it left behind goes with its directory.
  void OnTestEnd(const ::testing::TestInfo&) override {
    ResetProcessState();
    home_.Restore();
    xdg_.Restore();
    tmp_.Restore();
    std::error_code ignored;
    fs::remove_all(Root(), ignored);
    Root().clear();
  }

 private:
  SavedEnv home_{"HOME"}, xdg_{"XDG_DATA_HOME"}, tmp_{"TMPDIR"};
};

// Initialising this constant adds the listener before main runs. googletest takes ownership of the
// object and deletes it.
const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
  return true;
}();

}  // namespace

const std::string& TestRoot() { return Root(); }

void ResetProcessState() {
#if WW_TEST_LAYER >= 5
  // A program run in this process leaves its own settings (no protection wait) held.
  services::Tavu::TavuAdsBase::SetSetting(nullptr);
  services::BaseAdsManager::ResetClassDefaults();
  services::ThreadedCallbackManager::Clear();
  services::ThreadedCallback::Clear();
#endif
#if WW_TEST_LAYER >= 4
  platform::analytics::Analytics::Reset();
  platform::mediation::MediationSdk::Reset();
#endif
#if WW_TEST_LAYER >= 2
  engine::Prefs::Close();
  engine::Paths::SetPersistentDataPath(engine::Paths::DefaultDataDir());  // under the test's own
#endif
#if WW_TEST_LAYER >= 1
  engine::Time::SetTimeScale(1);
  engine::DateTime::SetNowProvider(nullptr);
  engine::DateTime::ClearLocalOffset();
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  engine::Application::SetUrlOpener(nullptr);
  engine::SystemInfo::Reset();
#endif
}

}  // namespace testsupport
