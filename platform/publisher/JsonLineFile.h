#pragma once
// The desktop sink of the publisher's Java libraries: one JSON record per line in a file of the
// data directory, each starting with its UTC time stamp "ts". Appended, never rewritten.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::publisher {

class JsonLineFile {
 public:
  // Appends {"ts": "<ISO-8601 UTC>", ...fields} to <data dir>/<fileName>. A file that cannot be
  // written raises java.io.IOException, as a library whose upload fails would.
  static void Append(std::string_view fileName, const nlohmann::ordered_json& fields, std::string_view where);
  static std::string PathOf(std::string_view fileName);
};

}  // namespace platform::publisher
