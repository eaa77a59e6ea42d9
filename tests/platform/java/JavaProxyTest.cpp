/*
 * Tests proxies, C++ objects that answer the calls of a Java callback interface. Invoke leads to
 * OnInvoke, which a subclass may override; the base version uses the handlers added with Implement
 * and raises if there is none for the method. The emulated Poller calls the proxy it is given
 * before it returns, so the proxy's answer travels back as the result of poll.
 */
#include <gtest/gtest.h>

#include "platform/java/Bridge.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaProxy.h"

namespace platform::java {
namespace {

constexpr const char* kListener = "com.example.Listener";

// A proxy that answers its interface itself, as a callback class with fixed methods does.
class ReadyListener : public JavaProxy {
 public:
  ReadyListener() : JavaProxy(kListener) {}
  int errors = 0;

 protected:
  JavaValue OnInvoke(const std::string& method, const JavaArgs& args) override {
    if (method == "isReady") return true;
    // The comma counts the error first and then gives an empty JavaValue as the result.
    if (method == "onError") return ++errors, JavaValue();
    // Without this fallback a handler added through Implement would not be reached on this
    // subclass, and onClose would still fail after being implemented.
    return JavaProxy::OnInvoke(method, args);
  }
};

class JavaProxyTest : public ::testing::Test {
 protected:
  JavaProxyTest() {
    // Asks the listener it is given, at once, on the caller's thread.
    JavaClassDef def("com.example.Poller");
    def.Static("poll", {JavaType::Proxy},
               [](const JavaArgs& a) { return a[0].AsProxy()->Invoke("isReady"); });
    bridge.registry().Register(std::move(def));
  }
  Bridge bridge{Recording::On};
};

TEST_F(JavaProxyTest, ASubclassAnswersItsMethodsAndFallsBackToHandlers) {
  auto listener = std::make_shared<ReadyListener>();
  EXPECT_TRUE(JavaClass("com.example.Poller").CallStatic<bool>("poll", listener));
  listener->Invoke("onError", {3, "no fill"});
  EXPECT_EQ(listener->errors, 1);
  EXPECT_THROW(listener->Invoke("onClose"), JavaException);
  listener->Implement("onClose", [](const JavaArgs&) {});
  EXPECT_TRUE(listener->Implements("onClose"));
  EXPECT_NO_THROW(listener->Invoke("onClose"));
}

TEST_F(JavaProxyTest, HandlersReturnValuesAndProxiesCompareByIdentity) {
  auto a = std::make_shared<JavaProxy>(kListener);
  auto b = std::make_shared<JavaProxy>(kListener);
  a->Implement("isReady", [](const JavaArgs&) { return false; });
  EXPECT_FALSE(JavaClass("com.example.Poller").CallStatic<bool>("poll", a));
  EXPECT_THROW(JavaClass("com.example.Poller").CallStatic<bool>("poll", b),
               JavaException);  // not implemented
  EXPECT_TRUE(JavaValue(a) == JavaValue(a));
  // Both proxies have the same interface name, but they are two objects and so are not equal.
  EXPECT_FALSE(JavaValue(a) == JavaValue(b));
  // An empty pointer becomes a plain Java null, not a proxy value holding nothing.
  EXPECT_TRUE(JavaValue(std::shared_ptr<JavaProxy>()).IsNull());
  // A call on the caller's thread is recorded as such.
  auto calls = bridge.recorder().Calls(kListener, "isReady");
  // One call went to a and one to b; the call b could not answer is recorded too.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].onJavaThread);
}

}  // namespace
}  // namespace platform::java
