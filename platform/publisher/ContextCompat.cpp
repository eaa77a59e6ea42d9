/*
 * Answers the permission check from a fixed set of names, without asking the operating system: a
 * name in the set is granted, any other string is denied.
 */
#include "platform/publisher/ContextCompat.h"

#include <set>
#include <string>

#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaException.h"

namespace platform::publisher {

void ContextCompat::Register(java::ClassRegistry& registry) {
  java::JavaClassDef def(kClassName);
  def.Static(
      "checkSelfPermission", {java::JavaType::Object, java::JavaType::String}, [](const java::JavaArgs& a) {
        // Built once, on the first call. Names are compared exactly, so
        // "android.permission.internet" in lower case is denied.
        static const std::set<std::string> declared = {kAdIdPermission, "android.permission.INTERNET",
                                                       "android.permission.ACCESS_NETWORK_STATE",
                                                       "android.permission.VIBRATE"};
        const std::string where = std::string(kClassName) + ".checkSelfPermission";
        // Checked before the permission, so two nulls raise NullPointerException. The context has
        // no other use here.
        if (a[0].IsNull())
          throw java::JavaException(java::exceptions::kNullPointer, "context is null", where);
        if (a[1].IsNull())
          throw java::JavaException(java::exceptions::kIllegalArgument, "permission must be non-null", where);
        return declared.count(a[1].AsString()) ? kPermissionGranted : kPermissionDenied;
      });
  registry.Register(std::move(def));
}

}  // namespace platform::publisher
