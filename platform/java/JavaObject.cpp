/*
 * Puts a null check in front of the shared instance and gives an object its text form.
 */
#include "platform/java/JavaObject.h"

#include <fmt/format.h>

#include "platform/java/Bridge.h"

namespace platform::java {

JavaObject JavaObject::Emulated(const std::string& className, std::any state) {
  return JavaObject(Bridge::Current().registry().NewInstance(className, std::move(state)));
}

JavaInstance& JavaObject::Instance() const {
  if (!instance_) throw NullReferenceError("use of a null Java object");
  return *instance_;
}

const std::string& JavaObject::ClassName() const { return Instance().ClassName(); }

std::int64_t JavaObject::Id() const { return Instance().Id(); }

std::string JavaObject::ToString() const {
  JavaInstance& instance = Instance();
  // Without a current bridge, or with the class hidden or unregistered, the text falls back to
  // "class@id".
  if (Bridge* bridge = Bridge::TryCurrent())
    if (auto def = bridge->registry().Find(instance.ClassName()))
      if (auto* fn = def->FindMethod("toString", {})) return (*fn)(*this, {}).AsString();
  return fmt::format("{}@{}", instance.ClassName(), instance.Id());
}

// Reads instance_ directly, so a null handle gives "null.member" and does not raise. Get may
// evaluate this before detail::GetField, whose error names the field.
std::string JavaObject::Where(const std::string& member) const {
  return fmt::format("{}.{}", instance_ ? instance_->ClassName() : std::string("null"), member);
}

}  // namespace platform::java
