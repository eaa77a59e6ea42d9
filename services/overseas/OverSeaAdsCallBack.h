#pragma once
// The callback objects handed to the publisher's ads bridge. The bridge calls their Java methods
// on its own thread and keeps them for the rest of the run; each forwards to its field, and an
// empty field does nothing. Set the fields before handing the object over.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

namespace services {

// The bridge's start-up callbacks.
class OverSeaAdsSdkInitCallBack : public platform::java::JavaProxy {
 public:
  OverSeaAdsSdkInitCallBack();
  std::function<void()> strategyInitComplete;
  std::function<void()> mixAdInitComplete;
  std::function<void(std::int32_t, const platform::java::JavaObject&)> channelInitComplete;
  std::function<void()> initComplete;

 protected:
  platform::java::JavaValue OnInvoke(const std::string& method,
                                     const platform::java::JavaArgs& args) override;
};

// One advertisement format's callbacks.
class OverSeaAdsCallBack : public platform::java::JavaProxy {
 public:
  OverSeaAdsCallBack();
  std::function<void(std::int32_t, const std::string&)> adErrorCallBack;
  std::function<void()> adExposeCallBack;
  std::function<void()> AdClickCallBack;
  std::function<void()> AdDismissedCallBack;
  std::function<void()> AdCloseCallBack;
  std::function<void()> AdLoadCallBack;

 protected:
  platform::java::JavaValue OnInvoke(const std::string& method,
                                     const platform::java::JavaArgs& args) override;
};

}  // namespace services
