/*
 * Turns a captured exception into one error line and a type_info into readable text, each with a
 * plain fallback.
 */
#include "engine/core/Guarded.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

void ReportException(std::string_view where, std::exception_ptr error) noexcept {
  try {
    std::string what = "unknown exception";
    try {
      // Rethrowing is the way to reach the text; a null pointer or a type outside std::exception
      // keeps "unknown exception".
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    Log::Errorf("Exception in {}: {}", where, what);
  } catch (...) {
    // Out of memory while reporting: nothing sensible is left to do.
  }
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the deleter must be free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace engine
