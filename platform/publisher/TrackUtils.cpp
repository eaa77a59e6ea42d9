/*
 * Exposes the publisher's tracking class to emulated Java code and turns its static calls into
 * JSON lines. Register builds a single class definition whose lambdas copy the arguments into an
 * ordered object, pass the advertising id through MaskId, and hand the result to JsonLineFile
 * together with the Java method's full name. Nothing is kept between calls, so they may come in
 * any order.
 */
#include "platform/publisher/TrackUtils.h"

#include "platform/java/JavaClassDef.h"
#include "platform/publisher/JsonLineFile.h"

namespace platform::publisher {
namespace {

using java::JavaArgs;
using java::JavaType;

constexpr std::string_view kZeroId = "00000000-0000-0000-0000-000000000000";

}  // namespace

// Ids of 8 characters or fewer come back whole, because their first and last four would show
// everything anyway. A 9-character "abcdefghi" becomes "abcd****fghi": the middle is four
// asterisks whatever was cut, so the id's length is not kept.
std::string TrackUtils::MaskId(std::string_view id) {
  if (id == kZeroId || id.size() <= 8) return std::string(id);
  return std::string(id.substr(0, 4)) + "****" + std::string(id.substr(id.size() - 4));
}

void TrackUtils::Register(java::ClassRegistry& registry) {
  java::JavaClassDef def(kClassName);
  // The level events share one signature and one body. The lambda may keep the pointer after the
  // loop ends because the names are string literals, which live as long as the program.
  for (const char* method : {"trackGameLevelStart", "trackGameLevelSuccessful", "trackGameLevelFailed"}) {
    def.Static(method, {JavaType::String, JavaType::String, JavaType::String}, [method](const JavaArgs& a) {
      nlohmann::ordered_json fields;
      fields["event"] = method;
      fields["packageName"] = a[0].AsString();
      fields["gaid"] = MaskId(a[1].AsString());
      fields["level"] = a[2].AsString();
      JsonLineFile::Append(kFileName, fields, std::string(kClassName) + "." + method);
    });
  }
  def.Static("trackAdExposeRevenue",
             {JavaType::String, JavaType::String, JavaType::Int, JavaType::String, JavaType::String,
              JavaType::String, JavaType::String},
             [](const JavaArgs& a) {
               nlohmann::ordered_json fields;
               fields["event"] = "trackAdExposeRevenue";
               fields["packageName"] = a[0].AsString();
               fields["gaid"] = MaskId(a[1].AsString());
               fields["revenue"] = a[2].AsInt();
               fields["currency"] = a[3].AsString();
               fields["adFormat"] = a[4].AsString();
               fields["adPlacement"] = a[5].AsString();
               fields["adSdk"] = a[6].AsString();
               JsonLineFile::Append(kFileName, fields, std::string(kClassName) + ".trackAdExposeRevenue");
             });
  registry.Register(std::move(def));
}

}  // namespace platform::publisher
