/*
 * Passes one registry to the Register function of each emulated class group, so a single call
 * provides them all. A new group needs a line here to be included.
 */
#include "platform/publisher/PublisherClasses.h"

#include "platform/publisher/AdvertisingIdClient.h"
#include "platform/publisher/ContextCompat.h"
#include "platform/publisher/GoogleApiAvailability.h"
#include "platform/publisher/OverseasAdsBridge.h"
#include "platform/publisher/TrackUtils.h"
#include "platform/publisher/WendSDKInit.h"

namespace platform::publisher {

void PublisherClasses::Register(java::ClassRegistry& registry) {
  TrackUtils::Register(registry);
  WendSDKInit::Register(registry);
  GoogleApiAvailability::Register(registry);
  ContextCompat::Register(registry);
  AdvertisingIdClient::Register(registry);
  OverseasAdsBridge::Register(registry);
}

}  // namespace platform::publisher
