#pragma once
// The device's document viewer, which an activity's startActivity(intent) reaches: a VIEW intent
// for an HTML document of the game's file provider opens that file in the desktop's viewer
// (engine::Application::OpenDocument), provided the intent grants read permission on the URI;
// without the grant the viewer cannot read it and shows nothing (a warning line). Any other
// intent finds no activity: android.content.ActivityNotFoundException, as on a device.
#include "platform/java/JavaValue.h"

namespace platform::java::android {

class DocumentViewer {
 public:
  static constexpr const char* kActivityNotFound = "android.content.ActivityNotFoundException";
  static constexpr const char* kHtmlType = "text/html";

  static void Start(const JavaValue& intent);
};

}  // namespace platform::java::android
