/*
 * Keeps an intent's action, data, type and flags in one mutex-guarded state attached to the Java
 * object. The setters lock that state, change it and return the same object, so calls can be
 * chained. The getters and toString go through Of, which copies the whole contents under the lock;
 * a caller therefore works on a consistent snapshot that later setter calls do not alter.
 */
#include "platform/java/android/Intent.h"

#include <fmt/format.h>

#include <mutex>

#include "platform/java/JavaException.h"
#include "platform/java/android/Uri.h"

namespace platform::java::android {
namespace {

struct IntentState {
  std::mutex mutex;
  Intent::Contents contents;
};

std::shared_ptr<IntentState> StateOf(const JavaObject& self) { return self.State<IntentState>(); }

}  // namespace

void Intent::Register(ClassRegistry& registry) {
  JavaClassDef intent(kClassName);
  intent.Constructor({JavaType::String}, [](const JavaObject& self, const JavaArgs& a) {
    auto state = std::make_shared<IntentState>();
    state->contents.action = a[0].AsString();
    self.SetState(state);
  });
  intent.Method("setDataAndType", {JavaType::Object, JavaType::String},
                [](const JavaObject& self, const JavaArgs& a) {
                  // Null passes, since an intent may have no data. The check runs before anything
                  // is stored, so a refused call leaves the intent as it was.
                  if (!a[0].IsNull() && !Uri::Of(a[0]))
                    throw JavaException(exceptions::kIllegalArgument, "not a Uri: " + a[0].ToString(),
                                        "android.content.Intent.setDataAndType");
                  auto state = StateOf(self);
                  std::lock_guard lock(state->mutex);
                  state->contents.data = a[0].AsObject();
                  state->contents.type = a[1].AsString();
                  return self;
                });
  intent.Method("addFlags", {JavaType::Int}, [](const JavaObject& self, const JavaArgs& a) {
    auto state = StateOf(self);
    std::lock_guard lock(state->mutex);
    // Flags accumulate: adding 1 and then 2 leaves 3, and no method here clears a bit.
    state->contents.flags |= a[0].AsInt();
    return self;
  });
  intent.Method("getAction", {}, [](const JavaObject& self, const JavaArgs&) { return Of(self, "").action; });
  intent.Method("getData", {}, [](const JavaObject& self, const JavaArgs&) { return Of(self, "").data; });
  intent.Method("getType", {}, [](const JavaObject& self, const JavaArgs&) { return Of(self, "").type; });
  intent.Method("getFlags", {}, [](const JavaObject& self, const JavaArgs&) { return Of(self, "").flags; });
  intent.Method("toString", {}, [](const JavaObject& self, const JavaArgs&) { return Text(Of(self, "")); });
  registry.Register(std::move(intent));
}

Intent::Contents Intent::Of(const JavaValue& intent, const std::string& where) {
  if (intent.IsNull()) throw JavaException(exceptions::kNullPointer, "intent is null", where);
  // Stays null for a value that is not an object and for an object of another class, so the one
  // test below covers both, along with an Intent that has no state.
  std::shared_ptr<IntentState> state;
  if (intent.type() == JavaType::Object && intent.AsObject().ClassName() == kClassName)
    state = StateOf(intent.AsObject());
  if (!state) throw JavaException(exceptions::kIllegalArgument, "not an Intent: " + intent.ToString(), where);
  std::lock_guard lock(state->mutex);
  return state->contents;
}

std::string Intent::Text(const Contents& c) {
  std::string text = "Intent { act=" + c.action;
  // Parts that are unset are left out: an intent with only the action X prints as "Intent { act=X
  // }", and flags of 3 add " flg=0x3".
  if (const Uri::Parts* data = Uri::Of(c.data)) text += " dat=" + Uri::Text(*data);
  if (!c.type.empty()) text += " typ=" + c.type;
  if (c.flags != 0) text += fmt::format(" flg=0x{:x}", c.flags);
  return text + " }";
}

}  // namespace platform::java::android
