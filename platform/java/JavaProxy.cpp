/*
 * Dispatches calls from the Java side to C++ handlers by method name. Invoke records the call when
 * a recorder is on and passes it to OnInvoke, which looks the handler up under the mutex and runs
 * it after unlocking.
 */
#include "platform/java/JavaProxy.h"

#include <fmt/format.h>

#include "platform/java/Bridge.h"
#include "platform/java/JavaException.h"

namespace platform::java {

JavaProxy::JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}

JavaValue JavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
  // Recorded before it runs, so a call that throws is in the record too; with no current bridge it
  // runs unrecorded.
  if (Bridge* bridge = Bridge::TryCurrent(); bridge && bridge->recorder().on())
    bridge->recorder().Add(CallRecord{CallKind::Proxy, interfaceName_, method, args, bridge->OnJavaThread()});
  return OnInvoke(method, args);
}

bool JavaProxy::Implements(const std::string& method) const {
  std::lock_guard lock(mutex_);
  return handlers_.count(method) > 0;
}

JavaValue JavaProxy::OnInvoke(const std::string& method, const JavaArgs& args) {
  // The shared pointer keeps the handler alive if another is set meanwhile, and running it
  // unlocked lets a handler call Implement on its own proxy.
  std::shared_ptr<Handler> handler;
  {
    std::lock_guard lock(mutex_);
    if (auto it = handlers_.find(method); it != handlers_.end()) handler = it->second;
  }
  if (!handler) {
    const std::string where = interfaceName_ + "." + method;
    throw JavaException(exceptions::kNoSuchMethod,
                        fmt::format("no such proxy method: {}{}", where, ArgsToString(args)), where);
  }
  return (*handler)(args);
}

void JavaProxy::SetHandler(const std::string& method, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[method] = std::make_shared<Handler>(std::move(handler));
}

}  // namespace platform::java
