// The program with real-looking credentials in its data directory (the publisher SDK's key and
// secret, the mediation SDK's key, an advertising id, with and without the limit on ad
// tracking) plays a level and watches a rewarded advertisement. Nothing it writes, in any file
// or on its standard error, holds any of them in any letter case (the id also without its
// dashes), and every line of every .jsonl file it writes is a JSON object.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppKey = "K7q2x9ZpLw";
constexpr const char* kAppSecret = "S3cr3tQ8vN2mB6xT1kR9wE4yU7iO0pA5";
constexpr const char* kSdkKey = "SdkKey-9fJ2kQ7mX4pL8vR1";
constexpr const char* kAdId = "5d1e4c2a-8b3f-4e6d-9a7c-2f0b1e3d4c5a";
constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Every spelling a secret could leak in (compared without letter case).
std::vector<std::string> Spellings() {
  std::string bare;
  for (const char* c = kAdId; *c; ++c)
    if (*c != '-') bare += *c;
  return {Lower(kAppKey), Lower(kAppSecret), Lower(kSdkKey), Lower(kAdId), Lower(bare)};
}

struct DataRun {
  const char* name;
  bool limitAdTracking;
};

class SecretsScanTest : public ::testing::TestWithParam<DataRun> {
 protected:
  SecretsScanTest() {
    dir = fs::temp_directory_path() /
          ("wordwheel_secrets_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::remove_all(dir);
    data = dir / "data";
    fs::create_directories(data);
  }
  ~SecretsScanTest() override { fs::remove_all(dir); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(data / name) << text;
    inputs[name] = text;
  }

  // The program in a child whose standard output and error go to a file, as a player's run.
  int RunChild(const std::vector<std::string>& args) {
    const fs::path errFile = dir / "stderr.txt";
    const pid_t child = ::fork();
    if (child == 0) {
      std::FILE* sink = std::fopen(errFile.c_str(), "w");
      if (!sink) ::_exit(99);
      ::dup2(::fileno(sink), STDERR_FILENO);
      ::dup2(::fileno(sink), STDOUT_FILENO);
      std::ostringstream out, err;
      const int code = app::RunProgram(args, out, err);
      std::fputs(err.str().c_str(), stderr);
      std::fflush(nullptr);
      ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    stderrText = ReadFile(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  fs::path data;
  std::map<std::string, std::string> inputs;  // what the test put in the data directory
  std::string stderrText;
};

TEST_P(SecretsScanTest, NoFileOrStandardErrorHoldsAKeySecretOrTheAdvertisingId) {
  const DataRun& run = GetParam();
  Write("publisher.json", std::string(R"({"appId": 4242421, "appKey": ")") + kAppKey +
                              R"(", "appSecret": ")" + kAppSecret + "\"}");
  Write("ads-keys.json", std::string(R"({"sdkKey": ")") + kSdkKey + "\"}");
  Write("advertising-id", std::string(kAdId) + "\n");
  Write("advertising.json",
        run.limitAdTracking ? R"({"limitAdTracking": true})" : R"({"limitAdTracking": false})");
  Write("mediation.json", R"({"fillByFormat": {"appOpen": 0, "interstitial": 0}})");  // a rewarded ad only

  const int code =
      RunChild({"--headless", "--development", "--seed", "3", "--data-dir", data.string(), "--script",
                std::string(WW_FIXTURE_DIR) + "/../app/scripts/level1_rewarded_double.script"});
  ASSERT_EQ(code, 0) << stderrText;

  const auto spellings = Spellings();
  auto scan = [&](const std::string& where, const std::string& text) {
    const std::string lower = Lower(text);
    for (const std::string& s : spellings)
      EXPECT_EQ(lower.find(s), std::string::npos) << where << " holds " << s;
  };
  scan("standard error", stderrText);
  EXPECT_NE(stderrText.find("[DRAV Analytics]"), std::string::npos) << "the run logged the tracker";

  int jsonlFiles = 0, scanned = 0;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const std::string text = ReadFile(entry.path());
    if (auto input = inputs.find(name); input != inputs.end()) {
      EXPECT_EQ(text, input->second) << name << " was rewritten";
      continue;
    }
    ++scanned;
    scan(name, text);
    if (entry.path().extension() != ".jsonl") continue;
    ++jsonlFiles;
    std::istringstream lines(text);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
      const auto parsed = nlohmann::json::parse(line, nullptr, false);
      EXPECT_TRUE(parsed.is_object()) << name << " line " << n + 1 << ": " << line;
    }
    EXPECT_GT(n, 0) << name;
  }
  EXPECT_GE(scanned, 4) << "the log, the preferences and the event files";
  EXPECT_EQ(jsonlFiles, 3) << "analytics, publisher and tracking events";

  // The tracker reported the level with the id the player's choice allows.
  const std::string tracking = ReadFile(data / "tracking.jsonl");
  const std::string shownId = run.limitAdTracking ? kZeroId : "5d1e****4c5a";
  EXPECT_NE(tracking.find("\"gaid\":\"" + shownId + "\""), std::string::npos) << tracking;
  EXPECT_NE(ReadFile(data / "analytics.jsonl").find("\"adFormat\":\"REWARDED\""), std::string::npos)
      << "the rewarded advertisement was watched";
}

INSTANTIATE_TEST_SUITE_P(Runs, SecretsScanTest,
                         ::testing::Values(DataRun{"LimitAdTracking", true},
                                           DataRun{"TrackingAllowed", false}),
                         [](const ::testing::TestParamInfo<DataRun>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace apptest
