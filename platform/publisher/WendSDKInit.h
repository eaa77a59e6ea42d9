#pragma once
// The publisher's SDK initialiser, "com.pellimore.wendinit.WendSDKInit", as an emulated Java
// class, all static:
//   fields  Object appIn (the Android application), long AppId, String AppKey, String AppSecret
//   SetDefaultRegion(String region)
//   InitWendSDK()                   needs appIn, a positive AppId, a non-empty AppKey and AppSecret
//   CreateMsg()                     begins a message (drops one still open)
//   SetMsg(String key, String value), SetMsgInt(String key, int value)
//   PostMsg(String code, String subCode)   sends the open message; needs InitWendSDK first
//   CompleteMsg()                   ends the message
// Misuse raises java.lang.IllegalStateException (no open message, not started) or
// NullPointerException (a null key or code), as a strict SDK would.
// On the desktop InitWendSDK and every PostMsg append one line to <data dir>/publisher.jsonl:
//   {"ts", "event": "init", "appId", "region", "application"}   (never the key or the secret)
//   {"ts", "event": "message", "codes": [code, subCode], "fields": {key: value, ... in call order}}
#include "platform/java/ClassRegistry.h"

namespace platform::publisher {

class WendSDKInit {
 public:
  static constexpr const char* kClassName = "com.pellimore.wendinit.WendSDKInit";
  static constexpr const char* kFileName = "publisher.jsonl";

  static void Register(java::ClassRegistry& registry);
};

}  // namespace platform::publisher
