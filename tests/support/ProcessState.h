#pragma once
// Every test program starts each test from the same process: a fresh home, data and temporary
// directory of its own (removed after the test, so nothing reaches the player's data directory or
// the temporary directory's root), and the process-wide state the libraries keep (settings, clocks,
// stand-ins, preferences) back to what a new process has. Installed for every program by ww_test;
// the layers a program links decide which state is reset (WW_TEST_LAYER).
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Back to a new process's state for what this program links; the data directory is the test's own.
void ResetProcessState();

// The running test's own directory (empty between tests): home/, data/ (XDG_DATA_HOME) and tmp/
// (TMPDIR) are under it.
const std::string& TestRoot();

}  // namespace testsupport
