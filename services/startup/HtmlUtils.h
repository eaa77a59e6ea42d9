#pragma once
// One packaged document copied into the data directory, once: an existing copy is never replaced
// (a changed document in a new version of the game leaves the player's copy alone).
#include <optional>
#include <string>

namespace services {

class HtmlUtils {
 public:
  // The copy's path, or none when the packaged file cannot be read (nothing is written then, so
  // the next start tries again). The copy is written to a temporary file and renamed into place:
  // a crash never leaves half a document that later starts would take for a copy. Only a plain
  // file name is accepted.
  static std::optional<std::string> CopyHtmlToPersistent(const std::string& htmlFileName);
};

}  // namespace services
