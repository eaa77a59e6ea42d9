/*
 * Turns one record into a compact line of JSON and appends it to a named file in the data
 * directory; a failed append becomes a Java exception that carries the caller's "where".
 */
#include "platform/publisher/JsonLineFile.h"

#include <filesystem>

#include "engine/core/DateTime.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "platform/java/JavaException.h"

namespace platform::publisher {

std::string JsonLineFile::PathOf(std::string_view fileName) {
  return (std::filesystem::path(engine::Paths::persistentDataPath()) / fileName).string();
}

void JsonLineFile::Append(std::string_view fileName, const nlohmann::ordered_json& fields,
                          std::string_view where) {
  // The ordered type keeps insertion order, so "ts", set first, is written first.
  nlohmann::ordered_json line;
  line["ts"] = engine::DateTime::UtcNow().ToIso8601Utc();
  // A field that is itself named "ts" would replace the time stamp.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // Invalid UTF-8 from a caller becomes U+FFFD instead of an exception halfway through a record.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (auto status = engine::FileIO::AppendLine(PathOf(fileName), text); !status)
    throw java::JavaException(java::exceptions::kIO, status.error(), std::string(where));
}

}  // namespace platform::publisher
