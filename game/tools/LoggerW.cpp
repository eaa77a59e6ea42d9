#include "game/tools/LoggerW.h"

#include "engine/core/Log.h"

namespace game {

LoggerW& LoggerW::INSTANCE() {
  LoggerW* logger = _instance.load(std::memory_order_acquire);
  if (logger) return *logger;
  std::lock_guard<std::mutex> lock(obj);
  // Checked again under the lock: a second thread that waited here must not make another one.
  logger = _instance.load(std::memory_order_relaxed);
  if (!logger) {
    logger = new LoggerW();  // never dropped: callers may log until the process ends
    _instance.store(logger, std::memory_order_release);
  }
  return *logger;
}

void LoggerW::Write(std::string_view message) { engine::Log::Debug(message); }

}  // namespace game
