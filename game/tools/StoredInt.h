#pragma once
// One int preference read and written within its sane range. The game adds to stored counts
// (gems, stocks, levels): a damaged or edited file holding a huge, tiny or negative number would
// overflow that arithmetic or show nonsense ("-5 gems"). A stored value outside the range is read
// as the nearer end, with one log line (the first time) saying what is used instead; writes are
// held within the range too, so counts saturate.
#include <limits>

namespace game {

class StoredInt {
 public:
  // Far below the int limit, so that what the game adds to a stored value cannot overflow.
  static constexpr int kMaxCount = 999'999'999;

  StoredInt(const char* key, int fallback, int lowest, int highest)
      : key_(key), fallback_(fallback), lowest_(lowest), highest_(highest) {}

  // The stored value (the fallback when none is stored) held within the range.
  int Get() const;
  // Stores the value held within the range.
  void Set(long long value) const;

  // value held within lowest..highest.
  static int Keep(long long value, int lowest, int highest);

 private:
  const char* key_;
  int fallback_, lowest_, highest_;
  mutable bool reported_ = false;  // the one line for a value outside the range was written
};

}  // namespace game
