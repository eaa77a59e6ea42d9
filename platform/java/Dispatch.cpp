/*
 * Carries out class lookups, calls and field accesses against the current bridge. An access is
 * recorded before its class or member is looked up, so one that then fails is recorded too. Calls
 * and constructions go on to the registry, then to the scripted results, then to the overload that
 * matches the arguments. Field accesses skip the scripts and check the declared type instead.
 */
#include "platform/java/Dispatch.h"

#include <fmt/format.h>

#include "platform/java/Bridge.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"

namespace platform::java::detail {
namespace {

// A long and an int give "(long, int)", the form Signature::ToString uses, so an error shows the
// call and the declared overloads alike.
std::string Types(const JavaArgs& args) {
  std::string out = "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += JavaTypeName(args[i].type());
  }
  return out + ")";
}

std::string Declared(const std::string& signatures) {
  return signatures.empty() ? std::string() : "; declared: " + signatures;
}

// The arguments come by value because the record keeps them while the call goes on to use its own.
void Record(Bridge& bridge, CallKind kind, const std::string& className, const std::string& member,
            JavaArgs args) {
  if (bridge.recorder().on())
    bridge.recorder().Add(CallRecord{kind, className, member, std::move(args), bridge.OnJavaThread()});
}

std::shared_ptr<const JavaClassDef> Resolve(Bridge& bridge, const std::string& className) {
  auto def = bridge.registry().Find(className);
  if (!def) throw JavaException(exceptions::kClassNotFound, className, "java.lang.Class.forName");
  return def;
}

const JavaObject& NonNull(const JavaObject& self, std::string_view what, const std::string& member) {
  if (self.IsNull()) throw NullReferenceError(fmt::format("{} '{}' on a null Java object", what, member));
  return self;
}

JavaField CheckedField(std::optional<JavaField> field, bool isStatic, const std::string& className,
                       const std::string& name) {
  if (!field)
    throw JavaException(exceptions::kNoSuchField,
                        fmt::format("no {}field {} in class {}", isStatic ? "static " : "", name, className),
                        className + "." + name);
  return *field;
}

void CheckRead(const JavaField& field, JavaType asType, const std::string& className,
               const std::string& name) {
  // The comparison is exact, with no widening: reading an int field as long raises
  // NoSuchFieldError.
  if (asType != JavaType::Any && asType != field.type)
    throw JavaException(exceptions::kNoSuchField,
                        fmt::format("field {}.{} is {}, not {}", className, name, JavaTypeName(field.type),
                                    JavaTypeName(asType)),
                        className + "." + name);
}

void CheckWrite(const JavaField& field, const JavaValue& value, const std::string& className,
                const std::string& name) {
  // This is the rule Signature::Matches applies to arguments, so a field takes what a parameter of
  // its type would take.
  if (!JavaTypeAccepts(field.type, value.type()))
    throw JavaException(exceptions::kNoSuchField,
                        fmt::format("field {}.{} is {}, it cannot take {}", className, name,
                                    JavaTypeName(field.type), value.ToString()),
                        className + "." + name);
}

}  // namespace

void FindClass(const std::string& className) {
  Bridge& bridge = Bridge::Current();
  Record(bridge, CallKind::FindClass, className, {}, {});
  Resolve(bridge, className);
}

JavaValue CallStatic(const std::string& className, const std::string& method, JavaArgs args) {
  Bridge& bridge = Bridge::Current();
  Record(bridge, CallKind::Static, className, method, args);
  // def has to be held until the call returns: fn points into it, and the method may replace its
  // own class through Extend while running.
  auto def = Resolve(bridge, className);
  const std::string where = className + "." + method;
  // Asked after the class is found but before the overloads, so a scripted method needs a
  // registered class but no declaration in it.
  if (auto scripted = bridge.scripts().Take(className, method)) return scripted->Apply(where);
  const StaticMethodFn* fn = def->FindStatic(method, args);
  if (!fn)
    throw JavaException(
        exceptions::kNoSuchMethod,
        fmt::format("no static method {}{}{}", where, Types(args), Declared(def->StaticSignatures(method))),
        where);
  return (*fn)(args);
}

JavaValue GetStatic(const std::string& className, const std::string& field, JavaType asType) {
  Bridge& bridge = Bridge::Current();
  Record(bridge, CallKind::GetStatic, className, field, {});
  // The registry's GetStatic does not look at hidden names, so this lookup is what makes a hidden
  // class raise.
  Resolve(bridge, className);
  JavaField f = CheckedField(bridge.registry().GetStatic(className, field), true, className, field);
  CheckRead(f, asType, className, field);
  return f.value;
}

void SetStatic(const std::string& className, const std::string& field, JavaValue value) {
  Bridge& bridge = Bridge::Current();
  Record(bridge, CallKind::SetStatic, className, field, {value});
  Resolve(bridge, className);
  JavaField f = CheckedField(bridge.registry().GetStatic(className, field), true, className, field);
  // Has to come before the registry write, which replaces the value without comparing types, and
  // before value is moved away.
  CheckWrite(f, value, className, field);
  bridge.registry().SetStatic(className, field, std::move(value));
}

JavaObject New(const std::string& className, JavaArgs args) {
  Bridge& bridge = Bridge::Current();
  Record(bridge, CallKind::New, className, {}, args);
  auto def = Resolve(bridge, className);
  const std::string where = className + ".<init>";
  // Only a throwing outcome is applied; with any other the object is constructed as usual.
  if (auto scripted = bridge.scripts().Take(className, ScriptedResults::kConstructor);
      scripted && scripted->Throws())
    scripted->Apply(where);
  // With no constructors declared, an empty argument list passes with fn null, while one argument
  // raises. With only an (int) constructor declared, an empty list raises.
  const ConstructorFn* fn = def->FindConstructor(args);
  // A class that declares no constructor has Java's default one.
  if (!fn && (def->HasConstructors() || !args.empty()))
    throw JavaException(
        exceptions::kNoSuchMethod,
        fmt::format("no constructor {}{}{}", className, Types(args), Declared(def->ConstructorSignatures())),
        where);
  // The declared fields are in place before the constructor body runs, so it can read and set them
  // through self.
  JavaObject self(bridge.registry().NewInstance(className));
  if (fn) (*fn)(self, args);
  return self;
}

JavaValue Call(const JavaObject& self, const std::string& method, JavaArgs args) {
  // Comes before ClassName(), which would raise with a message that names no member.
  NonNull(self, "call of", method);
  Bridge& bridge = Bridge::Current();
  const std::string& className = self.ClassName();
  Record(bridge, CallKind::Instance, className, method, args);
  // Looked up on each call, so an object whose class has since been hidden or unregistered raises
  // here.
  auto def = Resolve(bridge, className);
  const std::string where = className + "." + method;
  if (auto scripted = bridge.scripts().Take(className, method)) return scripted->Apply(where);
  const InstanceMethodFn* fn = def->FindMethod(method, args);
  if (!fn) {
    // Reached when neither a script nor a declared overload took the call. ToString() then finds
    // no matching toString either and gives "class@id", such as "com.example.Track@7".
    if (method == "toString" && args.empty()) return self.ToString();  // java.lang.Object's
    throw JavaException(
        exceptions::kNoSuchMethod,
        fmt::format("no method {}{}{}", where, Types(args), Declared(def->MethodSignatures(method))), where);
  }
  return (*fn)(self, args);
}

JavaValue GetField(const JavaObject& self, const std::string& field, JavaType asType) {
  NonNull(self, "read of field", field);
  Bridge& bridge = Bridge::Current();
  const std::string& className = self.ClassName();
  Record(bridge, CallKind::GetField, className, field, {});
  // The fields live in the instance, so unlike Call this needs no registry lookup and works for an
  // object whose class is hidden.
  JavaField f = CheckedField(self.instance()->GetField(field), false, className, field);
  CheckRead(f, asType, className, field);
  return f.value;
}

void SetField(const JavaObject& self, const std::string& field, JavaValue value) {
  NonNull(self, "write of field", field);
  Bridge& bridge = Bridge::Current();
  const std::string& className = self.ClassName();
  Record(bridge, CallKind::SetField, className, field, {value});
  JavaField f = CheckedField(self.instance()->GetField(field), false, className, field);
  CheckWrite(f, value, className, field);
  self.instance()->SetField(field, std::move(value));
}

}  // namespace platform::java::detail
