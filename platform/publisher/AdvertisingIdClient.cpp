/*
 * Registers two emulated Java classes, the client and its Info. The static getAdvertisingIdInfo
 * takes a snapshot of the id and the limit flag and attaches it to a new Info object as native
 * state; the Info methods then read that snapshot.
 */
#include "platform/publisher/AdvertisingIdClient.h"

#include <memory>

#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaException.h"
#include "platform/publisher/DesktopAdvertisingId.h"

namespace platform::publisher {

void AdvertisingIdClient::Register(java::ClassRegistry& registry) {
  using Info = DesktopAdvertisingId::Value;

  java::JavaClassDef info(kInfoClassName);
  info.Method("getId", {}, [](const java::JavaObject& self, const java::JavaArgs&) {
    // An object without this state answers an empty string here and false below, instead of
    // dereferencing null.
    auto value = self.State<Info>();
    return value ? value->id : std::string();
  });
  info.Method("isLimitAdTrackingEnabled", {}, [](const java::JavaObject& self, const java::JavaArgs&) {
    auto value = self.State<Info>();
    return value ? value->limitAdTracking : false;
  });
  info.Method("toString", {}, [](const java::JavaObject& self, const java::JavaArgs&) {
    return "AdvertisingIdClient.Info@" + std::to_string(self.Id());  // never the id itself
  });
  registry.Register(std::move(info));

  // One source, captured by the lambda, serves every call: its mutex and its in-memory fallback id
  // must outlive a single call, or an unwritable directory would give a new id each time.
  auto source = std::make_shared<DesktopAdvertisingId>();
  java::JavaClassDef client(kClassName);
  client.Static("getAdvertisingIdInfo", {java::JavaType::Object}, [source](const java::JavaArgs& a) {
    if (a[0].IsNull())
      throw java::JavaException(java::exceptions::kNullPointer, "context is null",
                                std::string(kClassName) + ".getAdvertisingIdInfo");
    return java::JavaObject::Emulated(kInfoClassName, std::make_shared<Info>(source->Current()));
  });
  registry.Register(std::move(client));
}

}  // namespace platform::publisher
