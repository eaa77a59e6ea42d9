#pragma once
// Registers every emulated class of this folder on a bridge: the publisher's tracking library and
// SDK initialiser, and the store-services classes the tracker asks for the advertising id. The
// program calls it once after making its bridge; tests after making theirs.
#include "platform/java/ClassRegistry.h"

namespace platform::publisher {

class PublisherClasses {
 public:
  static void Register(java::ClassRegistry& registry);
};

}  // namespace platform::publisher
