// Every test of this program fails on an exception the engine's guard swallowed.
#include "tests/support/SwallowedExceptions.h"

namespace {
const bool installed = testsupport::InstallSwallowedExceptionCheck();
}  // namespace
