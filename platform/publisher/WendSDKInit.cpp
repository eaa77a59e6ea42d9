/*
 * Emulates the publisher's SDK as a small state machine behind static Java methods. The lambdas
 * made in Register share one SdkState: InitWendSDK checks the static fields the game has set and
 * marks the SDK started, CreateMsg opens a message, SetMsg and SetMsgInt fill it, and PostMsg
 * writes it as one JSON line. Posting needs both a started SDK and an open message, while filling
 * needs only the open message. Every read or write of the shared state happens under its mutex.
 */
#include "platform/publisher/WendSDKInit.h"

#include <memory>
#include <mutex>
#include <string>

#include "platform/java/Bridge.h"
#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaException.h"
#include "platform/publisher/JsonLineFile.h"

namespace platform::publisher {
namespace {

using java::JavaArgs;
using java::JavaException;
using java::JavaType;
using java::JavaValue;
namespace exceptions = java::exceptions;

// The SDK's own state; one per registration, shared by its static methods.
struct SdkState {
  // Guards all the members below; the lambdas lock it themselves, and the helpers do not.
  std::mutex mutex;
  bool started = false;
  std::string region;
  bool open = false;  // a message between CreateMsg and CompleteMsg, not yet posted
  // Starts as an empty object, not JSON null, so a message posted without fields is written with
  // {}.
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

std::string Where(const char* method) { return std::string(WendSDKInit::kClassName) + "." + method; }

// Reads the field from the current bridge's registry at the time of the call, so values the game
// assigns after registration are seen. A field that is not found reads as Java null.
JavaValue Static(const char* field) {
  auto value = java::Bridge::Current().registry().GetStatic(WendSDKInit::kClassName, field);
  return value ? value->value : JavaValue::Null();
}

// The null test has to come before AsString, which turns null into "" and would let a missing
// argument pass as an empty text.
std::string NonNullText(const JavaValue& v, const char* what, const char* method) {
  if (v.IsNull())
    throw JavaException(exceptions::kNullPointer, std::string(what) + " is null", Where(method));
  return v.AsString();
}

// The caller must already hold the state's mutex, since this reads the open flag without locking.
void RequireOpen(const SdkState& s, const char* method) {
  if (!s.open)
    throw JavaException(exceptions::kIllegalState, "no open message: call CreateMsg first", Where(method));
}

}  // namespace

void WendSDKInit::Register(java::ClassRegistry& registry) {
  // Each lambda holds a copy of this pointer, so the state lives as long as the last of them.
  // Another Register call starts with fresh state.
  auto state = std::make_shared<SdkState>();
  java::JavaClassDef def(kClassName);
  def.StaticField("appIn", JavaType::Object);
  def.StaticField("AppId", JavaType::Long);
  def.StaticField("AppKey", JavaType::String);
  def.StaticField("AppSecret", JavaType::String);

  def.Static("SetDefaultRegion", {JavaType::String}, [state](const JavaArgs& a) {
    std::string region = NonNullText(a[0], "region", "SetDefaultRegion");
    std::lock_guard lock(state->mutex);
    state->region = std::move(region);
  });
  def.Static("InitWendSDK", {}, [state](const JavaArgs&) {
    const JavaValue app = Static("appIn");
    const JavaValue id = Static("AppId");
    if (app.IsNull())
      throw JavaException(exceptions::kIllegalState, "appIn is not set", Where("InitWendSDK"));
    if (id.IsNull() || id.AsLong() <= 0)
      throw JavaException(exceptions::kIllegalState, "AppId is not set", Where("InitWendSDK"));
    // A null text reads as "", so this one test catches both a key never set and an empty one; the
    // secret below is tested the same way.
    if (Static("AppKey").AsString().empty())
      throw JavaException(exceptions::kIllegalState, "AppKey is not set", Where("InitWendSDK"));
    if (Static("AppSecret").AsString().empty())
      throw JavaException(exceptions::kIllegalState, "AppSecret is not set", Where("InitWendSDK"));
    std::lock_guard lock(state->mutex);
    nlohmann::ordered_json fields;
    fields["event"] = "init";
    fields["appId"] = id.AsLong();
    fields["region"] = state->region;
    fields["application"] = app.AsObject().ToString();
    // Written before the started flag is set: if the append throws, a first initialisation leaves
    // the SDK not started and PostMsg keeps refusing.
    JsonLineFile::Append(kFileName, fields, Where("InitWendSDK"));
    state->started = true;
  });
  def.Static("CreateMsg", {}, [state](const JavaArgs&) {
    std::lock_guard lock(state->mutex);
    state->open = true;
    state->fields = nlohmann::ordered_json::object();
  });
  def.Static("SetMsg", {JavaType::String, JavaType::String}, [state](const JavaArgs& a) {
    std::string key = NonNullText(a[0], "key", "SetMsg");
    std::lock_guard lock(state->mutex);
    RequireOpen(*state, "SetMsg");
    // Setting a key again replaces its value but keeps its first position: a=1, b=2, a=3 is
    // written as a=3, b=2.
    state->fields[key] = a[1].AsString();  // a null value is sent as ""
  });
  def.Static("SetMsgInt", {JavaType::String, JavaType::Int}, [state](const JavaArgs& a) {
    std::string key = NonNullText(a[0], "key", "SetMsgInt");
    std::lock_guard lock(state->mutex);
    RequireOpen(*state, "SetMsgInt");
    state->fields[key] = a[1].AsInt();
  });
  def.Static("PostMsg", {JavaType::String, JavaType::String}, [state](const JavaArgs& a) {
    std::string code = NonNullText(a[0], "code", "PostMsg");
    std::string subCode = NonNullText(a[1], "sub code", "PostMsg");
    std::lock_guard lock(state->mutex);
    RequireOpen(*state, "PostMsg");
    // A message may be opened and filled before InitWendSDK. This refusal leaves it open with its
    // fields, so it can still be posted once the SDK has started.
    if (!state->started)
      throw JavaException(exceptions::kIllegalState, "the SDK is not initialised: call InitWendSDK first",
                          Where("PostMsg"));
    nlohmann::ordered_json fields;
    fields["event"] = "message";
    fields["codes"] = nlohmann::ordered_json::array({code, subCode});
    fields["fields"] = state->fields;
    JsonLineFile::Append(kFileName, fields, Where("PostMsg"));
    // Closed only after the write succeeded, so a failed append leaves the message ready for
    // another PostMsg. After success, a second PostMsg raises until CreateMsg opens a new message.
    state->open = false;
  });
  def.Static("CompleteMsg", {}, [state](const JavaArgs&) {
    // No open message is required, so this may follow PostMsg or be called with nothing begun. A
    // message that was not posted is dropped unwritten.
    std::lock_guard lock(state->mutex);
    state->open = false;
    state->fields = nlohmann::ordered_json::object();
  });
  registry.Register(std::move(def));
}

}  // namespace platform::publisher
