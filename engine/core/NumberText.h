#pragma once
// The one reader of number texts, for data files, settings, remote values, options and scripts.
// A number text is: optional blanks (space, tab, CR, LF, FF, VT), one optional sign ('+' or '-'),
// the digits, optional blanks. Integers take decimal digits only; floats also a fraction and an
// exponent ("1.5", ".5", "2e-3"). Everything else reads as nothing: an empty text, a second sign
// ("+-3"), trailing text ("12px"), hex, "inf" or "nan", a value the type cannot hold.
//
//   if (auto n = engine::ParseInteger(" 12 ")) ...   // 12
//   engine::ParseFloat("1e40")                       // nothing: does not fit a float
#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {

namespace number_text {
// The text without the blanks around it and without a lone leading '+'; empty if nothing remains
// or if the '+' is followed by another sign.
std::string_view Core(std::string_view text);
}  // namespace number_text

template <std::integral T = int>
std::optional<T> ParseInteger(std::string_view text) {
  text = number_text::Core(text);
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Finite values only; a value beyond the float range is nothing (no rounding to infinity).
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
