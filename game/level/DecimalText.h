#pragma once
// Decimal integer texts of the packaged data ("12", "-3"): the whole text must be the number.
#include <charconv>
#include <optional>
#include <string_view>

namespace game {

inline std::optional<int> ParseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace game
