#include "game/tools/StoredInt.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

int StoredInt::Keep(long long value, int lowest, int highest) {
  return static_cast<int>(std::clamp<long long>(value, lowest, std::max(lowest, highest)));
}

int StoredInt::Get() const {
  const int stored = engine::Prefs::GetInt(key_, fallback_);
  const int kept = Keep(stored, lowest_, highest_);
  if (kept != stored && !reported_) {
    reported_ = true;
    engine::Log::Warningf("The stored \"{}\" is {}, outside {}..{}; {} is used instead.", key_, stored, lowest_,
                          highest_, kept);
  }
  return kept;
}

void StoredInt::Set(long long value) const { engine::Prefs::SetInt(key_, Keep(value, lowest_, highest_)); }

}  // namespace game
