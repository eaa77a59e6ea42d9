/*
 * Stores one object's fields and state under its own mutex and hands out copies, so that no
 * reference to them outlives the lock.
 */
#include "platform/java/JavaInstance.h"

namespace platform::java {

JavaInstance::JavaInstance(std::string className, std::int64_t id, std::map<std::string, JavaField> fields,
                           std::any state)
    : className_(std::move(className)), id_(id), fields_(std::move(fields)), state_(std::move(state)) {}

std::optional<JavaField> JavaInstance::GetField(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = fields_.find(name);
  if (it == fields_.end()) return std::nullopt;
  return it->second;
}

bool JavaInstance::SetField(const std::string& name, JavaValue value) {
  std::lock_guard lock(mutex_);
  auto it = fields_.find(name);
  if (it == fields_.end()) return false;
  // Only the value changes; the declared type stays, as later type checks read it.
  it->second.value = std::move(value);
  return true;
}

std::any JavaInstance::State() const {
  std::lock_guard lock(mutex_);
  // When the state is a shared_ptr, the copy points to the same data, and use of that data is not
  // covered by this mutex.
  return state_;
}

void JavaInstance::SetState(std::any state) {
  std::lock_guard lock(mutex_);
  state_ = std::move(state);
}

}  // namespace platform::java
