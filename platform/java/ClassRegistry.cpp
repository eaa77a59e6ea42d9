/*
 * Keeps class definitions, their live static values, the hidden names and the object id counter
 * under one mutex. Static values sit beside the shared definition because they change while it
 * does not. Hiding is a separate set of names, which Find and NewInstance consult and which
 * GetStatic, SetStatic and Extend do not.
 */
#include "platform/java/ClassRegistry.h"

#include "platform/java/JavaException.h"

namespace platform::java {

void ClassRegistry::Register(JavaClassDef def) {
  auto shared = std::make_shared<const JavaClassDef>(std::move(def));
  std::lock_guard lock(mutex_);
  // The name is read from shared because def has been moved from. A hidden name stays hidden when
  // its class is registered again.
  classes_[shared->Name()] = Entry{shared, shared->StaticFields()};
}

void ClassRegistry::Extend(const std::string& className, const std::function<void(JavaClassDef&)>& change) {
  std::shared_ptr<const JavaClassDef> current;
  {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(className);
    if (it == classes_.end()) throw JavaException(exceptions::kClassNotFound, className);
    current = it->second.def;
  }
  // The change is made on a copy with the mutex free, so change may itself call the registry.
  JavaClassDef changed = *current;
  change(changed);
  auto shared = std::make_shared<const JavaClassDef>(std::move(changed));
  std::lock_guard lock(mutex_);
  Entry& entry = classes_[className];
  std::map<std::string, JavaField> statics = shared->StaticFields();
  // Runs before entry is overwritten, as the old values are read from it. A static int holding 5
  // stays 5 if it is still declared int; redeclared as long, it takes its new initial value.
  for (auto& [name, field] : statics)
    if (auto old = entry.statics.find(name); old != entry.statics.end() && old->second.type == field.type)
      field.value = old->second.value;
  entry = Entry{shared, std::move(statics)};
}

void ClassRegistry::Unregister(const std::string& className) {
  std::lock_guard lock(mutex_);
  classes_.erase(className);
}

void ClassRegistry::SetHidden(const std::string& className, bool hidden) {
  std::lock_guard lock(mutex_);
  if (hidden)
    hidden_.insert(className);
  else
    hidden_.erase(className);
}

bool ClassRegistry::Has(const std::string& className) const { return Find(className) != nullptr; }

std::shared_ptr<const JavaClassDef> ClassRegistry::Find(const std::string& className) const {
  std::lock_guard lock(mutex_);
  if (hidden_.count(className)) return nullptr;
  auto it = classes_.find(className);
  return it == classes_.end() ? nullptr : it->second.def;
}

std::optional<JavaField> ClassRegistry::GetStatic(const std::string& className,
                                                  const std::string& field) const {
  std::lock_guard lock(mutex_);
  auto it = classes_.find(className);
  if (it == classes_.end()) return std::nullopt;
  auto f = it->second.statics.find(field);
  if (f == it->second.statics.end()) return std::nullopt;
  return f->second;
}

bool ClassRegistry::SetStatic(const std::string& className, const std::string& field, JavaValue value) {
  std::lock_guard lock(mutex_);
  auto it = classes_.find(className);
  if (it == classes_.end()) return false;
  auto f = it->second.statics.find(field);
  if (f == it->second.statics.end()) return false;
  f->second.value = std::move(value);
  return true;
}

std::shared_ptr<JavaInstance> ClassRegistry::NewInstance(const std::string& className, std::any state) {
  std::shared_ptr<const JavaClassDef> def;
  std::int64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(className);
    if (it == classes_.end() || hidden_.count(className))
      throw JavaException(exceptions::kClassNotFound, className);
    // Holding def keeps Fields() valid after the lock is released, even if the class is replaced
    // meanwhile.
    def = it->second.def;
    // Taken after the lookup succeeds, so a failed call uses up no id; the first object gets 1.
    id = nextId_++;
  }
  return std::make_shared<JavaInstance>(className, id, def->Fields(), std::move(state));
}

}  // namespace platform::java
