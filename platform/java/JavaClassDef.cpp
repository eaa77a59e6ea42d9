/*
 * Holds the overload lists and field tables of one emulated class and picks the overload for given
 * arguments. Methods are looked up by name and then by Signature, constructors by Signature alone.
 * A failed lookup gives nullptr, and the signature strings then let the caller list what was
 * declared. The declaring methods return the definition itself so that they can be chained.
 */
#include "platform/java/JavaClassDef.h"

namespace platform::java {

// Leaves params_ without a value, which differs from an empty list: Signature() matches only a
// call without arguments and prints "()".
Signature Signature::AnyArgs() { return Signature(AnyTag{}); }

bool Signature::Matches(const JavaArgs& args) const {
  if (!params_) return true;
  if (params_->size() != args.size()) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if (!JavaTypeAccepts((*params_)[i], args[i].type())) return false;
  return true;
}

std::string Signature::ToString() const {
  if (!params_) return "(...)";
  std::string out = "(";
  for (size_t i = 0; i < params_->size(); ++i) {
    if (i) out += ", ";
    out += JavaTypeName((*params_)[i]);
  }
  return out + ")";
}

namespace {

// The C++ type of each literal picks the type of the JavaValue, so Long needs a 64-bit zero. Types
// not listed start as null.
JavaValue DefaultValue(JavaType type) {
  switch (type) {
    case JavaType::Boolean:
      return false;
    case JavaType::Int:
      return 0;
    case JavaType::Long:
      return std::int64_t{0};
    case JavaType::Float:
      return 0.0f;
    case JavaType::Double:
      return 0.0;
    default:
      return nullptr;
  }
}

JavaField MakeField(JavaType type, JavaValue initial) {
  return {type, initial.IsVoid() ? DefaultValue(type) : std::move(initial)};
}

// An unknown name and unmatched arguments both give nullptr. The pointer leads into the definition
// and is valid only while that lives. The first match wins: an AnyArgs overload added before an
// (int) one is chosen even for an int.
template <class Overloads>
auto Find(const Overloads& all, const std::string& name, const JavaArgs& args)
    -> decltype(&all.begin()->second[0].fn) {
  auto it = all.find(name);
  if (it == all.end()) return nullptr;
  for (auto& overload : it->second)
    if (overload.params.Matches(args)) return &overload.fn;
  return nullptr;
}

template <class List>
std::string Signatures(const List& overloads) {
  std::string out;
  for (auto& overload : overloads) out += (out.empty() ? "" : ", ") + overload.params.ToString();
  return out;
}

template <class Overloads>
std::string SignaturesOf(const Overloads& all, const std::string& name) {
  auto it = all.find(name);
  return it == all.end() ? std::string() : Signatures(it->second);
}

}  // namespace

JavaClassDef& JavaClassDef::Constructor(Signature params, ConstructorFn fn) {
  constructors_.push_back({std::move(params), std::move(fn)});
  return *this;
}

// A second declaration of the same name replaces the first, whereas methods and constructors
// gather overloads.
JavaClassDef& JavaClassDef::StaticField(const std::string& name, JavaType type, JavaValue initial) {
  staticFields_[name] = MakeField(type, std::move(initial));
  return *this;
}

JavaClassDef& JavaClassDef::Field(const std::string& name, JavaType type, JavaValue initial) {
  fields_[name] = MakeField(type, std::move(initial));
  return *this;
}

const StaticMethodFn* JavaClassDef::FindStatic(const std::string& method, const JavaArgs& args) const {
  return Find(statics_, method, args);
}

const InstanceMethodFn* JavaClassDef::FindMethod(const std::string& method, const JavaArgs& args) const {
  return Find(methods_, method, args);
}

const ConstructorFn* JavaClassDef::FindConstructor(const JavaArgs& args) const {
  for (auto& overload : constructors_)
    if (overload.params.Matches(args)) return &overload.fn;
  return nullptr;
}

std::string JavaClassDef::StaticSignatures(const std::string& method) const {
  return SignaturesOf(statics_, method);
}
std::string JavaClassDef::MethodSignatures(const std::string& method) const {
  return SignaturesOf(methods_, method);
}
std::string JavaClassDef::ConstructorSignatures() const { return Signatures(constructors_); }

}  // namespace platform::java
