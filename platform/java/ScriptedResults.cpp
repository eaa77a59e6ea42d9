/*
 * Keeps queues of prepared outcomes by class and method and hands them out call by call. Add
 * appends a rule, Take copies the outcome of the front rule and counts it down, and Apply turns an
 * outcome into a value or an exception. One mutex guards the rules, and Take holds it across both
 * of its lookups.
 */
#include "platform/java/ScriptedResults.h"

#include "platform/java/JavaException.h"

namespace platform::java {

ScriptedOutcome ScriptedOutcome::Return(JavaValue value) {
  ScriptedOutcome o;
  o.value_ = std::move(value);
  return o;
}

ScriptedOutcome ScriptedOutcome::Null() { return Return(nullptr); }

ScriptedOutcome ScriptedOutcome::Throw(std::string javaClass, std::string message) {
  ScriptedOutcome o;
  o.throws_ = true;
  o.javaClass_ = std::move(javaClass);
  o.message_ = std::move(message);
  return o;
}

JavaValue ScriptedOutcome::Apply(const std::string& where) const {
  if (throws_) throw JavaException(javaClass_, message_, where);
  return value_;
}

void ScriptedResults::Add(std::string className, std::string method, ScriptedOutcome outcome, int times) {
  std::lock_guard lock(mutex_);
  // A negative count is stored as 0, which is kAlways, so such a rule stays until cleared.
  rules_[{std::move(className), std::move(method)}].push_back(
      Rule{std::move(outcome), times < 0 ? 0 : times});
}

std::optional<ScriptedOutcome> ScriptedResults::Take(const std::string& className,
                                                     const std::string& method) {
  std::lock_guard lock(mutex_);
  if (rules_.empty()) return std::nullopt;
  // The method's own script wins, and the class-wide one is then not counted down.
  if (auto own = TakeLocked(className, method)) return own;
  if (method == kConstructor) return std::nullopt;  // "*" is for methods
  return TakeLocked(className, kAnyMethod);
}

// The caller must hold mutex_; it is not recursive, so it cannot be locked again here.
std::optional<ScriptedOutcome> ScriptedResults::TakeLocked(const std::string& className,
                                                           const std::string& method) {
  auto it = rules_.find({className, method});
  if (it == rules_.end() || it->second.empty()) return std::nullopt;
  Rule& rule = it->second.front();
  // Copied before the pop below destroys the rule. With times 2, the first call leaves 1
  // remaining, and the second reaches 0 and removes the rule.
  ScriptedOutcome outcome = rule.outcome;
  if (rule.remaining != kAlways && --rule.remaining == 0) {
    it->second.pop_front();
    // Dropping empty queues lets Take leave early again once all scripts are used up.
    if (it->second.empty()) rules_.erase(it);
  }
  return outcome;
}

void ScriptedResults::Clear(const std::string& className, const std::string& method) {
  std::lock_guard lock(mutex_);
  rules_.erase({className, method});
}

void ScriptedResults::Clear() {
  std::lock_guard lock(mutex_);
  rules_.clear();
}

}  // namespace platform::java
