#pragma once
// Test programs of the game: an exception that the engine's guard catches and logs ("Exception in
// ...") during a test fails that test, so a fault in a callback (a listener removed twice, a
// destroyed reference) cannot hide behind the log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace testsupport {

class SwallowedExceptionCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    sink_ = engine::Log::AddSink([](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error && line.find("Exception in ") != std::string::npos)
        ADD_FAILURE() << "the engine swallowed an exception: " << line;
    });
  }
  // After the fixture is gone, so its teardown is checked too.
  void OnTestEnd(const ::testing::TestInfo&) override { engine::Log::RemoveSink(sink_); }

 private:
  int sink_ = 0;
};

// One per test program, from a static initialiser (gtest takes ownership of the listener).
inline bool InstallSwallowedExceptionCheck() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SwallowedExceptionCheck);
  return true;
}

}  // namespace testsupport
