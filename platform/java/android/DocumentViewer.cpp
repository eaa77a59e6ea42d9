/*
 * Shows an HTML document for a view intent. An intent it cannot handle raises a Java exception,
 * while a missing read grant or a failed open is only logged, so the caller cannot tell these two
 * from success.
 */
#include "platform/java/android/DocumentViewer.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/FileProvider.h"
#include "platform/java/android/Intent.h"
#include "platform/java/android/Uri.h"

namespace platform::java::android {

void DocumentViewer::Start(const JavaValue& intent) {
  constexpr const char* kWhere = "android.app.Activity.startActivity";
  const Intent::Contents c = Intent::Of(intent, kWhere);
  const std::optional<std::string> file = FileProvider::FileFor(c.data);
  // One exception covers a wrong action, a wrong type and data that maps to no file; past this
  // point file holds a value.
  if (c.action != Intent::kActionView || c.type != kHtmlType || !file)
    throw JavaException(kActivityNotFound, "No Activity found to handle " + Intent::Text(c), kWhere);
  // Tests the read bit alone, so other flags may be set beside it.
  if ((c.flags & Intent::kFlagGrantReadUriPermission) == 0) {
    engine::Log::Warning("Document viewer: permission denial reading " + Uri::Text(*Uri::Of(c.data)) +
                         " (no read grant)");
    return;
  }
  if (!engine::Application::OpenDocument(*file))
    engine::Log::Warning("Document viewer: cannot show " + *file);
}

}  // namespace platform::java::android
