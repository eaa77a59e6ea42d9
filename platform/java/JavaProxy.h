#pragma once
// A C++ object that implements a named Java interface. It is passed to Java calls as an argument
// (as a std::shared_ptr; the Java side keeps it as long as it likes), and the Java side calls its
// methods by name. Handlers are set with Implement, or a subclass overrides OnInvoke.
//   auto callback = std::make_shared<JavaProxy>("com.example.Interface.AdsCallback");
//   callback->Implement("onAdError", [](const JavaArgs& a) { ... a[0].AsInt(), a[1].AsString() ... });
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/java/JavaValue.h"

namespace platform::java {

class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
 public:
  using Handler = std::function<JavaValue(const JavaArgs&)>;

  explicit JavaProxy(std::string interfaceName);
  virtual ~JavaProxy() = default;
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  const std::string& InterfaceName() const { return interfaceName_; }

  // The Java side calls an interface method: recorded, then run on the calling thread (emulated
  // classes call it on the Java thread, through Bridge::PostProxyCall). A method with no handler
  // raises java.lang.NoSuchMethodError, as a proxy without that method does.
  JavaValue Invoke(const std::string& method, const JavaArgs& args = {});

  // Sets the handler of one method; F returns void or anything a JavaValue is made from.
  template <class F>
  void Implement(const std::string& method, F handler) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, const JavaArgs&>>) {
      SetHandler(method, [h = std::move(handler)](const JavaArgs& a) {
        h(a);
        return JavaValue();
      });
    } else {
      SetHandler(method, [h = std::move(handler)](const JavaArgs& a) { return JavaValue(h(a)); });
    }
  }
  bool Implements(const std::string& method) const;

 protected:
  // Runs the handler set for `method`. Subclasses may answer methods themselves.
  virtual JavaValue OnInvoke(const std::string& method, const JavaArgs& args);

 private:
  void SetHandler(const std::string& method, Handler handler);

  const std::string interfaceName_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Handler>> handlers_;
};

}  // namespace platform::java
