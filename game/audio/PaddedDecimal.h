#pragma once
// A decimal integer that may have blanks around it (" 26 ", "9"), as device texts give them.
#include <charconv>
#include <optional>
#include <string_view>

namespace game {

inline std::optional<int> ParsePaddedDecimal(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  const bool plus = text.front() == '+';  // from_chars takes a '-' but not a '+'
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace game
