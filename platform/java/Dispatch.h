#pragma once
// The one road every call of JavaClass, JavaObject and JavaProxy takes through the current
// bridge: record the call, find the class, apply a scripted outcome, else run the emulated
// member. Game code uses JavaClass and JavaObject; these are their non-template halves.
#include <string>

#include "platform/java/JavaValue.h"

namespace platform::java {
class JavaObject;
}

namespace platform::java::detail {

// Each raises java.lang.ClassNotFoundException for a missing (or hidden) class.
void FindClass(const std::string& className);
JavaValue CallStatic(const std::string& className, const std::string& method, JavaArgs args);
// `asType`: the type the caller reads (Any: whatever the field holds); another declared type
// raises java.lang.NoSuchFieldError, as a mismatched field signature does.
JavaValue GetStatic(const std::string& className, const std::string& field, JavaType asType);
void SetStatic(const std::string& className, const std::string& field, JavaValue value);
JavaObject New(const std::string& className, JavaArgs args);

// On a null object these raise NullReferenceError and record nothing.
JavaValue Call(const JavaObject& self, const std::string& method, JavaArgs args);
JavaValue GetField(const JavaObject& self, const std::string& field, JavaType asType);
void SetField(const JavaObject& self, const std::string& field, JavaValue value);

}  // namespace platform::java::detail
