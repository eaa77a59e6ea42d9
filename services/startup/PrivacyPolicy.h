#pragma once
// The two policy documents: copied into the data directory at start, opened from there.
#include <string>

namespace services {

class PrivacyPolicy {
 public:
  static constexpr const char* kUserPolicy = "User Policy.html";
  static constexpr const char* kPrivacyPolicy = "Privacy Policy.html";

  // Whether a name is one of the two documents.
  static bool IsPolicyDocument(const std::string& fileName);
  // Copies "User Policy.html", then "Privacy Policy.html", each only when its copy is missing.
  static void CheckPolicyFile();
  // Opens the copy of one of the two documents, read-only, in the device's viewer. Any other
  // name is refused with one error line: the name must not reach for other files.
  static void OpenHtml(const std::string& fileName);
};

}  // namespace services
