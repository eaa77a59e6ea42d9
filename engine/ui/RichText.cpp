/*
 * Turns marked-up text into runs of equal look. ParseRichText hands the source to a Parser, which
 * scans it from left to right: Tag consumes a tag it knows and changes the state of open tags,
 * while other bytes go to Append, which reads that state and extends the last run or starts a new
 * one. Link ids are collected beside the runs, which refer to them by index. ParseColor serves the
 * colour tag and can be called alone.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/core/NumberText.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
  // UTF-8 text can have as plain char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Removes one matching pair of quotes. Spaces are trimmed outside the quotes only, and a lone
// quote stays.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};
// Names must be in lower case, since ParseColor lowers its input before comparing.
constexpr std::array kNamedColors{
    NamedColor{"red", 0xFF0000},     NamedColor{"green", 0x008000},     NamedColor{"blue", 0x0000FF},
    NamedColor{"white", 0xFFFFFF},   NamedColor{"black", 0x000000},     NamedColor{"yellow", 0xFFFF00},
    NamedColor{"cyan", 0x00FFFF},    NamedColor{"magenta", 0xFF00FF},   NamedColor{"orange", 0xFFA500},
    NamedColor{"purple", 0x800080},  NamedColor{"grey", 0x808080},      NamedColor{"gray", 0x808080},
    NamedColor{"brown", 0xA52A2A},   NamedColor{"lightblue", 0xADD8E6}, NamedColor{"darkblue", 0x0000A0},
    NamedColor{"lime", 0x00FF00},    NamedColor{"maroon", 0x800000},    NamedColor{"navy", 0x000080},
    NamedColor{"olive", 0x808000},   NamedColor{"silver", 0xC0C0C0},    NamedColor{"teal", 0x008080},
    NamedColor{"fuchsia", 0xFF00FF}, NamedColor{"aqua", 0x00FFFF},
};

// Compares all the fields but the text. A look field left out here would let Append merge
// characters that should be drawn differently.
bool SameLook(const TextRun& a, const TextRun& b) {
  return a.color == b.color && a.size == b.size && a.bold == b.bold && a.link == b.link &&
         a.hasColor == b.hasColor;
}

class Parser {
 public:
  Parser(std::string_view source, const TextStyle& base) : source_(source), base_(base) {}

  RichText Run() {
    size_t i = 0;
    while (i < source_.size()) {
      if (source_[i] == '<') {
        // The tag ends at the first '>', even one inside quotes. If the tag is refused, only the
        // '<' becomes text and the scan resumes at the next byte, so a real tag later in the
        // refused stretch is still found.
        size_t close = source_.find('>', i + 1);
        if (close != std::string_view::npos && Tag(source_.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      Append(source_[i]);
      ++i;
    }
    return std::move(out_);
  }

 private:
  // Applies a tag; false when it is not one we understand (it is then kept as text).
  bool Tag(std::string_view body) {
    if (body.empty()) return false;
    bool closing = body.front() == '/';
    if (closing) body.remove_prefix(1);
    size_t eq = body.find('=');
    std::string name = Lower(body.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    bool hasValue = eq != std::string_view::npos;

    // Each kind of tag has its own counter or stack, so tags may close in another order than they
    // opened. A closing tag with nothing open is swallowed without effect.
    if (closing) {
      if (hasValue) return false;
      if (name == "b") {
        if (bold_ > 0) --bold_;
        return true;
      }
      if (name == "i") return true;
      if (name == "color") {
        if (!colors_.empty()) colors_.pop_back();
        return true;
      }
      if (name == "size") {
        if (!sizes_.empty()) sizes_.pop_back();
        return true;
      }
      if (name == "link") {
        if (!links_.empty()) links_.pop_back();
        return true;
      }
      return false;
    }
    if (name == "b" && !hasValue) {
      ++bold_;
      return true;
    }
    if (name == "i" && !hasValue) return true;  // no italic face: the text keeps its look
    if (name == "color" && hasValue) {
      Color c;
      if (!ParseColor(value, c)) return false;
      colors_.push_back(c);
      return true;
    }
    if (name == "size" && hasValue) {
      std::string_view v = Unquote(value);
      bool percent = !v.empty() && v.back() == '%';
      if (percent) v.remove_suffix(1);
      if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
      auto n = ParseFloat(v);
      if (!n || *n <= 0) return false;
      // A percentage refers to the base size, not to an enclosing size tag: with a base of 32, 50%
      // gives 16 at any depth.
      sizes_.push_back(percent ? base_.size * *n / 100.0f : *n);
      return true;
    }
    if (name == "link") {
      // A repeated id gets a new entry, so two links with the same id keep separate indices.
      // Without a value the id is empty.
      out_.links.emplace_back(hasValue ? Unquote(value) : std::string_view{});
      links_.push_back(static_cast<int>(out_.links.size()) - 1);
      return true;
    }
    return false;
  }

  // Takes the look from the innermost open tags, else from the base. Going byte by byte does not
  // split a valid UTF-8 character between runs, because the '<' that starts a tag cannot occur
  // inside a multi-byte sequence.
  void Append(char c) {
    TextRun look;
    look.color = colors_.empty() ? base_.color : colors_.back();
    look.hasColor = !colors_.empty();
    look.size = sizes_.empty() ? base_.size : sizes_.back();
    look.bold = base_.bold || bold_ > 0;
    look.link = links_.empty() ? -1 : links_.back();
    if (out_.runs.empty() || !SameLook(out_.runs.back(), look)) out_.runs.push_back(std::move(look));
    out_.runs.back().text.push_back(c);
  }

  std::string_view source_;
  TextStyle base_;
  RichText out_;
  // Number of open b tags, so nested ones need as many closings. A bold base style stays bold
  // whatever this holds.
  int bold_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::vector<int> links_;
};

}  // namespace

std::string RichText::PlainText() const {
  std::string out;
  for (const auto& r : runs) out += r.text;
  return out;
}

// On failure out keeps its old value, as it is written only once the whole text has been
// understood.
bool ParseColor(std::string_view text, Color& out) {
  std::string_view s = Unquote(text);
  if (s.empty()) return false;
  if (s.front() == '#') {
    s.remove_prefix(1);
    unsigned digits[8];
    // This check also keeps the loop below within the eight digits.
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return false;
    for (size_t i = 0; i < s.size(); ++i) {
      int d = HexDigit(s[i]);
      if (d < 0) return false;
      digits[i] = static_cast<unsigned>(d);
    }
    auto channel = [&](size_t i) {
      // A short form doubles its digit: f gives 15 * 17 = 255, the same as ff. A long form joins
      // two: 80 gives 8 * 16 + 0 = 128, about 0.5.
      return s.size() <= 4 ? (digits[i] * 17) / 255.0f : (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    };
    bool alpha = s.size() == 4 || s.size() == 8;
    out = Color(channel(0), channel(1), channel(2), alpha ? channel(3) : 1.0f);
    return true;
  }
  std::string name = Lower(s);
  for (const auto& named : kNamedColors)
    if (named.name == name) {
      out = Color::FromRgb(named.rgb);
      return true;
    }
  return false;
}

RichText ParseRichText(std::string_view source, const TextStyle& base, bool richText) {
  if (!richText) {
    RichText out;
    if (!source.empty())
      out.runs.push_back(TextRun{std::string(source), base.color, base.size, base.bold, -1, false});
    return out;
  }
  return Parser(source, base).Run();
}

}  // namespace engine
