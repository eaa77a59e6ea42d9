/*
 * Turns text into floating-point numbers, or into nothing unless the whole trimmed text is one
 * finite number. ParseFloat goes through ParseDouble, which trims with Core and then requires
 * from_chars to consume every remaining character.
 */
#include "engine/core/NumberText.h"

#include <cmath>
#include <limits>

namespace engine {

namespace number_text {

std::string_view Core(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  if (text.front() == '+') {  // from_chars reads a '-' but no '+'
    text.remove_prefix(1);
    // "+5" goes on as "5", but "+-3" would reach from_chars as "-3" and be accepted without this
    // check.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
  }
  return text;
}

}  // namespace number_text

std::optional<double> ParseDouble(std::string_view text) {
  text = number_text::Core(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<double> value = ParseDouble(text);
  // The range is checked before the cast because converting an out-of-range double to float is
  // undefined behavior.
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*value);
}

}  // namespace engine
