#include "engine/core/ShownText.h"

#include <fmt/format.h>

namespace engine {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when
// the bytes there are not one (a stray continuation, an overlong form, a surrogate, past U+10FFFF,
// cut short).
std::size_t Utf8Sequence(std::string_view s, char32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  std::size_t n = 0;
  char32_t min = 0;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  // A lead byte gives the sequence's length, its own bits and the least code point so long a
  // sequence may hold (shorter forms are overlong).
  struct Lead {
    unsigned char first, last;
    std::size_t length;
    unsigned char bits;
    char32_t min;
  };
  static constexpr Lead kLeads[] = {
      {0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};
  for (const Lead& lead : kLeads)
    if (b >= lead.first && b <= lead.last) {
      n = lead.length;
      cp = b & lead.bits;
      min = lead.min;
    }
  if (n == 0) return 0;
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t maxChars) {
  std::string out;
  std::size_t chars = 0, at = 0;
  while (at < text.size()) {
    if (chars == maxChars) {
      out += fmt::format("… ({} bytes)", text.size());
      break;
    }
    char32_t cp = 0;
    const std::size_t n = Utf8Sequence(text.substr(at), cp);
    if (n == 0 || cp < 0x20 || cp == 0x7F)
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[at]));
    else if (cp >= 0x80 && cp <= 0x9F)  // the C1 controls, which some terminals obey too
      out += fmt::format("\\u{:04x}", static_cast<unsigned>(cp));
    else if (cp == '\\')
      out += "\\\\";
    else
      out.append(text.substr(at, n));
    at += n == 0 ? 1 : n;
    ++chars;
  }
  return out;
}

}  // namespace engine
