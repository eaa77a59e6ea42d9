/*
 * Stores call records under a mutex and hands them out as texts or filtered lists. Whether it
 * records is fixed at construction: while off, Add drops the record and Records throws. The other
 * readers go through Records, directly or by way of Calls, so they share that check and work on a
 * copy, not on the live list.
 */
#include "platform/java/CallRecorder.h"

#include <fmt/format.h>

#include <stdexcept>

namespace platform::java {

std::string CallRecord::Text() const {
  switch (kind) {
    case CallKind::FindClass:
      return "class " + className;
    case CallKind::Static:
    case CallKind::Instance:
      return fmt::format("{}.{}{}", className, member, ArgsToString(args));
    case CallKind::New:
      return fmt::format("new {}{}", className, ArgsToString(args));
    case CallKind::GetStatic:
    case CallKind::GetField:
      return fmt::format("get {}.{}", className, member);
    case CallKind::SetStatic:
    case CallKind::SetField:
      // The value is the first argument; an empty list prints "void", because front() on it would
      // be undefined.
      return fmt::format("set {}.{} = {}", className, member,
                         args.empty() ? "void" : args.front().ToString());
    case CallKind::Proxy:
      return fmt::format("proxy {}.{}{}", className, member, ArgsToString(args));
  }
  return {};
}

void CallRecorder::Add(CallRecord record) {
  // on_ is const, so it can be read without the lock.
  if (!on_) return;
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
}

std::vector<CallRecord> CallRecorder::Records() const {
  if (!on_)
    throw std::logic_error(
        "the bridge's call recorder is off: make the bridge with Recording::On to read it");
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<std::string> CallRecorder::Texts() const {
  std::vector<std::string> out;
  for (auto& r : Records()) out.push_back(r.Text());
  return out;
}

std::vector<std::string> CallRecorder::CallTexts() const {
  std::vector<std::string> out;
  for (auto& r : Records())
    if (r.kind == CallKind::Static || r.kind == CallKind::Instance || r.kind == CallKind::New)
      out.push_back(r.Text());
  return out;
}

std::vector<CallRecord> CallRecorder::Calls(const std::string& className, const std::string& member) const {
  std::vector<CallRecord> out;
  // The loop keeps the returned copy alive, so r stays valid without holding the lock.
  for (auto& r : Records())
    if ((r.kind == CallKind::Static || r.kind == CallKind::Instance || r.kind == CallKind::Proxy) &&
        r.className == className && r.member == member)
      out.push_back(r);
  return out;
}

int CallRecorder::Count(const std::string& className, const std::string& member) const {
  return static_cast<int>(Calls(className, member).size());
}

// Works while the recorder is off too, where the list is already empty. Copies handed out earlier
// keep their records.
void CallRecorder::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace platform::java
