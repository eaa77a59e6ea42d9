/*
 * Emulates an ads SDK in which each format has one shared state block, captured by its Java
 * methods. A request sets the loaded flag and posts the result; a show consumes the flag, posts
 * the exposure and hands the card its click and close reports, and closing requests the next ad.
 * The manager has a callback of its own and only reports start-up. Locks are taken briefly, and
 * the shared helpers post after releasing them.
 */
#include "platform/publisher/OverseasAdsBridge.h"

#include <memory>
#include <mutex>
#include <string>

#include "platform/java/Bridge.h"
#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"
#include "platform/publisher/BridgeAdScreen.h"

namespace platform::publisher {
namespace {

using java::Bridge;
using java::JavaArgs;
using java::JavaException;
using java::JavaObject;
using java::JavaProxy;
using java::JavaType;
using java::JavaValue;
namespace exceptions = java::exceptions;

// One format's state: its single object, the callback set on it and whether an ad is loaded.
// Main thread calls and Java-thread reports both touch it: locked.
struct Format {
  Format(const char* name, mediation::AdFormat shownAs) : className(name), kind(shownAs) {}
  const char* className;
  mediation::AdFormat kind;  // what the full-screen card says
  std::mutex mutex;
  JavaObject object;
  std::shared_ptr<JavaProxy> callback;
  bool initialised = false;
  bool loaded = false;
};

std::string Where(const Format& f, const char* method) { return std::string(f.className) + "." + method; }

// Read at each request, so a changed static takes effect on the next one. A missing field counts
// as filled.
bool Fill(const Format& f) {
  auto field = Bridge::Current().registry().GetStatic(f.className, "fill");
  return !field || field->value.AsBool();
}

float ShowSeconds(const Format& f) {
  auto field = Bridge::Current().registry().GetStatic(f.className, "showSeconds");
  return field ? field->value.AsFloat() : OverseasAdsBridge::kShowSeconds;
}

// Returns a copy of the pointer, so the callback stays alive for the caller even if SetCallback
// replaces it meanwhile.
std::shared_ptr<JavaProxy> CallbackOf(Format& f) {
  std::lock_guard lock(f.mutex);
  return f.callback;
}

// The callback is looked up when the event happens, so a late report goes to the one set by then.
// With none set the event is dropped.
void Report(Format& f, const char* method, JavaArgs args = {}) {
  if (auto callback = CallbackOf(f)) Bridge::Current().PostProxyCall(callback, method, std::move(args));
}

// A request: loaded when the network fills, an error otherwise.
void Request(Format& f) {
  const bool fill = Fill(f);
  {
    std::lock_guard lock(f.mutex);
    // Stored before the report is posted, so a handler that shows the ad from onAdLoaded finds it
    // loaded. A request without fill also clears an ad loaded earlier.
    f.loaded = fill;
  }
  if (fill)
    Report(f, "onAdLoaded");
  else
    Report(f, "onAdError",
           {JavaValue(OverseasAdsBridge::kNoFillCode), JavaValue(OverseasAdsBridge::kNoFillMessage)});
}

// A report from the card, later, on the main thread: made only while the bridge that showed it is
// still current.
std::function<void()> LaterReport(const std::shared_ptr<Format>& f, const char* method, bool thenRequest) {
  // This raw pointer is only compared, never dereferenced, so it may outlive its bridge.
  Bridge* showing = &Bridge::Current();
  return [weak = std::weak_ptr<Format>(f), showing, method, thenRequest] {
    // The weak pointer keeps a card that is still up from extending the life of the format's
    // state.
    auto format = weak.lock();
    if (!format || Bridge::TryCurrent() != showing) return;
    Report(*format, method);
    if (thenRequest) Request(*format);
  };
}

// A show: exposed when loaded, an error otherwise (nothing loaded, or another card showing: the
// loaded one stays for later). With an engine to draw on, the card stays until the player closes
// it (then closed, and the next one loads); without one it closes at once.
void Show(const std::shared_ptr<Format>& fp) {
  Format& f = *fp;
  // A null screen stands for both cases that cannot draw, and leads to the immediate close at the
  // end.
  BridgeAdScreen* screen = Bridge::Current().OnJavaThread() ? nullptr : BridgeAdScreen::ForCurrentEngine();
  const bool busy = screen && screen->Showing();
  bool loaded = false;
  {
    std::lock_guard lock(f.mutex);
    loaded = f.loaded;
    // Read and cleared under one lock, so a loaded ad is used once: of two shows in a row with no
    // request between them, the second gets the not-loaded error. When busy, the flag is left
    // alone.
    if (!busy) f.loaded = false;
  }
  // Being busy matters only if an ad is loaded; busy with nothing loaded reports kNotLoadedCode,
  // not kShowingCode.
  if (loaded && busy) {
    Report(f, "onAdError",
           {JavaValue(OverseasAdsBridge::kShowingCode), JavaValue(OverseasAdsBridge::kShowingMessage)});
    return;
  }
  if (!loaded) {
    Report(f, "onAdError",
           {JavaValue(OverseasAdsBridge::kNotLoadedCode), JavaValue(OverseasAdsBridge::kNotLoadedMessage)});
    return;
  }
  // Posted before the card goes up, so it is queued ahead of any click or close.
  Report(f, "onAdExpose");
  // Once the card accepts the ad, its two callbacks make the remaining reports; only a click
  // leaves out the new request.
  if (screen && screen->Show({f.kind, ShowSeconds(f), LaterReport(fp, "onAdClick", false),
                              LaterReport(fp, "onAdClose", true)}))
    return;
  // Same order as a closed card: the close first, then the outcome of the next request.
  Report(f, "onAdClose");
  Request(f);
}

std::string NonNullText(const JavaValue& v, const Format& f, const char* method) {
  // Throws before the caller has changed any state. The callers here use only this check and drop
  // the returned text.
  if (v.IsNull()) throw JavaException(exceptions::kNullPointer, "placement id is null", Where(f, method));
  return v.AsString();
}

void RequireActivity(const JavaValue& v, const std::string& where) {
  if (v.IsNull()) throw JavaException(exceptions::kNullPointer, "activity is null", where);
}

// Registers what the four formats have in common: the two statics, the single instance, Init and
// SetCallback. Each lambda holds the shared state, which keeps it alive as long as the class
// definition.
void DefineFormat(java::ClassRegistry& registry, const std::shared_ptr<Format>& f) {
  java::JavaClassDef def(f->className);
  def.StaticField("fill", JavaType::Boolean, JavaValue(true));
  def.StaticField("showSeconds", JavaType::Float, JavaValue(OverseasAdsBridge::kShowSeconds));
  def.Static("getInstance", {}, [f](const JavaArgs&) {
    std::lock_guard lock(f->mutex);
    if (!f->object) f->object = JavaObject::Emulated(f->className);
    return f->object;
  });
  def.Method("Init", {JavaType::Object}, [f](const JavaObject&, const JavaArgs& a) {
    RequireActivity(a[0], Where(*f, "Init"));
    std::lock_guard lock(f->mutex);
    f->initialised = true;
  });
  def.Method("SetCallback", {JavaType::Proxy}, [f](const JavaObject&, const JavaArgs& a) {
    std::lock_guard lock(f->mutex);
    f->callback = a[0].AsProxy();
  });
  registry.Register(std::move(def));
}

}  // namespace

void OverseasAdsBridge::Register(java::ClassRegistry& registry) {
  using mediation::AdFormat;
  auto interstitial = std::make_shared<Format>(kInterstitialClass, AdFormat::Interstitial);
  auto rewarded = std::make_shared<Format>(kRewardedClass, AdFormat::Rewarded);
  auto banner = std::make_shared<Format>(kBannerClass, AdFormat::Banner);
  auto appOpen = std::make_shared<Format>(kAppOpenClass, AdFormat::AppOpen);
  // The common part is registered first; the Extend calls below add each format's own methods to
  // these classes.
  for (const auto& f : {interstitial, rewarded, banner, appOpen}) DefineFormat(registry, f);

  registry.Extend(kInterstitialClass, [f = interstitial](java::JavaClassDef& d) {
    d.Method("reqInterstitialAd", {JavaType::String}, [f](const JavaObject&, const JavaArgs& a) {
      NonNullText(a[0], *f, "reqInterstitialAd");
      Request(*f);
    });
    d.Method("showInterstitialAd", {}, [f](const JavaObject&, const JavaArgs&) { Show(f); });
  });
  registry.Extend(kRewardedClass, [f = rewarded](java::JavaClassDef& d) {
    d.Method("reqRewardAd", {JavaType::String}, [f](const JavaObject&, const JavaArgs& a) {
      NonNullText(a[0], *f, "reqRewardAd");
      Request(*f);
    });
    d.Method("showRewardAd", {}, [f](const JavaObject&, const JavaArgs&) { Show(f); });
    // Goes back to false once a show has taken the ad, until a later request fills.
    d.Method("isReady", {}, [f](const JavaObject&, const JavaArgs&) {
      std::lock_guard lock(f->mutex);
      return f->loaded;
    });
  });
  registry.Extend(kBannerClass, [f = banner](java::JavaClassDef& d) {
    // The banner shows itself once loaded.
    d.Method("reqTemplateAd", {JavaType::String}, [f](const JavaObject&, const JavaArgs& a) {
      NonNullText(a[0], *f, "reqTemplateAd");
      Request(*f);
      // Locked only after Request returns, because Request takes the same non-recursive mutex. For
      // that reason the exposure is posted directly: Report would lock again. The order is
      // onAdLoaded, then onAdExpose.
      std::lock_guard lock(f->mutex);
      if (!f->loaded) return;
      Bridge::Current().PostProxyCall(f->callback, "onAdExpose");
    });
    d.Method("Refresh", {JavaType::Object, JavaType::Object},
             [f](const JavaObject&, const JavaArgs& a) { RequireActivity(a[0], Where(*f, "Refresh")); });
  });
  registry.Extend(kAppOpenClass, [f = appOpen](java::JavaClassDef& d) {
    // The id is checked for null and not stored; reqAppOpenAd takes no id.
    d.Method("SetPosId", {JavaType::String},
             [f](const JavaObject&, const JavaArgs& a) { NonNullText(a[0], *f, "SetPosId"); });
    d.Method("reqAppOpenAd", {}, [f](const JavaObject&, const JavaArgs&) { Request(*f); });
    d.Method("resumeReqAppOpenAd", {}, [f](const JavaObject&, const JavaArgs&) {
      bool loaded = false;
      {
        std::lock_guard lock(f->mutex);
        // Copied out so that the lock is released before Request, which takes it itself.
        loaded = f->loaded;
      }
      if (!loaded) Request(*f);  // one is waiting already otherwise
    });
    d.Method("resumeShowAppOpenAd", {}, [f](const JavaObject&, const JavaArgs&) {
      {
        std::lock_guard lock(f->mutex);
        // The only place that reads the flag set by Init; the other formats can be shown without
        // it. The inner block ends the lock before Show takes it.
        if (!f->initialised)
          throw JavaException(exceptions::kIllegalState, "not initialised", Where(*f, "resumeShowAppOpenAd"));
      }
      Show(f);
    });
  });

  // The manager: start-up and its debug screen.
  struct Manager {
    std::mutex mutex;
    std::shared_ptr<JavaProxy> callback;
  };
  auto manager = std::make_shared<Manager>();
  java::JavaClassDef def(kManagerClass);
  def.Static("SetCallback", {JavaType::Proxy}, [manager](const JavaArgs& a) {
    std::lock_guard lock(manager->mutex);
    manager->callback = a[0].AsProxy();
  });
  def.Static("InitSdkByActivity", {JavaType::Object, JavaType::String, JavaType::String, JavaType::String},
             [manager](const JavaArgs& a) {
               const std::string where = std::string(kManagerClass) + ".InitSdkByActivity";
               RequireActivity(a[0], where);
               if (a[1].IsNull()) throw JavaException(exceptions::kNullPointer, "app id is null", where);
               std::shared_ptr<JavaProxy> callback;
               {
                 std::lock_guard lock(manager->mutex);
                 callback = manager->callback;
               }
               // SetCallback must come before this call: with no callback the start-up reports are
               // dropped and not repeated later.
               if (!callback) return;
               Bridge& bridge = Bridge::Current();
               // Posted in this fixed order, with onInitComplete last, so a caller waiting for it
               // has been sent the other three first.
               bridge.PostProxyCall(callback, "onStrategyInitComplete");
               bridge.PostProxyCall(callback, "onMixAdInitComplete");
               bridge.PostProxyCall(callback, "onChannelInitComplete", {JavaValue(0), JavaValue::Null()});
               bridge.PostProxyCall(callback, "onInitComplete");
             });
  // Only checks the activity; no screen is opened.
  def.Static("OpenDebugPlane", {JavaType::Object}, [](const JavaArgs& a) {
    RequireActivity(a[0], std::string(kManagerClass) + ".OpenDebugPlane");
  });
  registry.Register(std::move(def));
}

}  // namespace platform::publisher
