/*
 * Turns calls from Java, which arrive as a method name and an argument list, into calls of typed
 * function fields. Each constructor tells JavaProxy which Java interface to stand for; OnInvoke
 * then picks the field by name, converts the arguments and passes them to Forward. Whatever
 * matches no case goes to the base class.
 */
#include "services/overseas/OverSeaAdsCallBack.h"

#include "platform/java/JavaException.h"
#include "platform/publisher/OverseasAdsBridge.h"

namespace services {
namespace {

using platform::java::JavaArgs;
using platform::java::JavaValue;
using platform::publisher::OverseasAdsBridge;

template <class F, class... A>
JavaValue Forward(const F& field, A&&... args) {
  // The result is an empty JavaValue whether or not the field was set.
  if (field) field(std::forward<A>(args)...);
  return {};
}

}  // namespace

OverSeaAdsSdkInitCallBack::OverSeaAdsSdkInitCallBack()
    : JavaProxy(OverseasAdsBridge::kInitCallbackInterface) {}

JavaValue OverSeaAdsSdkInitCallBack::OnInvoke(const std::string& method, const JavaArgs& args) {
  if (method == "onStrategyInitComplete") return Forward(strategyInitComplete);
  if (method == "onMixAdInitComplete") return Forward(mixAdInitComplete);
  // The count is tested before args[0] and args[1] are read; with any other count the call ends in
  // the base class, like an unknown name.
  if (method == "onChannelInitComplete" && args.size() == 2)
    return Forward(channelInitComplete, args[0].AsInt(), args[1].AsObject());
  if (method == "onInitComplete") return Forward(initComplete);
  return JavaProxy::OnInvoke(method, args);  // not a method of the interface
}

OverSeaAdsCallBack::OverSeaAdsCallBack() : JavaProxy(OverseasAdsBridge::kAdsCallbackInterface) {}

JavaValue OverSeaAdsCallBack::OnInvoke(const std::string& method, const JavaArgs& args) {
  if (method == "onAdLoaded") return Forward(AdLoadCallBack);
  if (method == "onAdExpose") return Forward(adExposeCallBack);
  if (method == "onAdClick") return Forward(AdClickCallBack);
  if (method == "onAdDismissed") return Forward(AdDismissedCallBack);
  // A report with one argument, for example, skips this case and reaches the base class instead of
  // reading past the list.
  if (method == "onAdError" && args.size() == 2)
    return Forward(adErrorCallBack, args[0].AsInt(), args[1].AsString());
  if (method == "onAdClose") return Forward(AdCloseCallBack);
  return JavaProxy::OnInvoke(method, args);
}

}  // namespace services
