/*
 * Builds URI objects from ready-made parts and reads them back. No constructor is registered here;
 * Make attaches the parts as constant state, which is why the getters need no lock. The path stays
 * decoded in the object and is percent-encoded only when the text form is built.
 */
#include "platform/java/android/Uri.h"

#include <fmt/format.h>

#include <cctype>

namespace platform::java::android {
namespace {

// Letters, digits, "-._~" and the path's "/" stay; everything else is %XX, as Uri.encode does.
std::string EncodePath(const std::string& path) {
  std::string out;
  // The unsigned type matters: isalnum is undefined for negative values, and each byte has to
  // print as two hex digits. A space becomes %20, and a UTF-8 "é" becomes %C3%A9.
  for (unsigned char ch : path) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '/')
      out.push_back(static_cast<char>(ch));
    else
      out += fmt::format("%{:02X}", ch);
  }
  return out;
}

}  // namespace

void Uri::Register(ClassRegistry& registry) {
  JavaClassDef uri(kClassName);
  uri.Method("getScheme", {}, [](const JavaObject& self, const JavaArgs&) { return Of(self)->scheme; });
  uri.Method("getAuthority", {}, [](const JavaObject& self, const JavaArgs&) { return Of(self)->authority; });
  uri.Method("getPath", {}, [](const JavaObject& self, const JavaArgs&) { return Of(self)->path; });
  uri.Method("toString", {}, [](const JavaObject& self, const JavaArgs&) { return Text(*Of(self)); });
  registry.Register(std::move(uri));
}

JavaObject Uri::Make(Parts parts) {
  return JavaObject::Emulated(kClassName, std::make_shared<const Parts>(std::move(parts)));
}

const Uri::Parts* Uri::Of(const JavaValue& value) {
  if (value.type() != JavaType::Object) return nullptr;
  JavaObject object = value.AsObject();
  if (object.ClassName() != kClassName) return nullptr;
  // The pointer is borrowed from the object's state, so the caller must keep the object alive
  // while using it.
  return object.State<const Parts>().get();
}

std::string Uri::Text(const Parts& parts) {
  return fmt::format("{}://{}{}", parts.scheme, parts.authority, EncodePath(parts.path));
}

}  // namespace platform::java::android
