/*
 * Walks a section resource once, left to right, and notes where its level records lie and what
 * their ids are, building no JSON tree. Object and Array handle the punctuation and hand each
 * member or element to a callback, so Section, Set and Level nest as the data do, while Value
 * checks and skips what the lookup does not read. They share the cursor p_ and answer false at the
 * first thing they do not accept. That false travels up to Document, which returns nullopt and
 * drops the records gathered so far.
 */
#include "game/level/LevelScanner.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include <nlohmann/json.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {
namespace {

constexpr int kMaxDepth = 64;            // deeper values in ignored keys: parsed fully instead
constexpr size_t kMaxNumberLength = 64;  // longer numbers could overflow a double

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// Whether any of the 8 bytes is '"', '\\', a control character or not ASCII.
inline bool HasSpecialByte(uint64_t v) {
  // A subtraction can borrow into a higher byte and flag it wrongly, but only out of a byte that
  // is itself flagged, so the answer for the whole word stays exact. In `below`, 0x1F - 0x20 wraps
  // to 0xFF and sets the high bit, while 0x20 - 0x20 gives 0 and does not.
  auto zeroByte = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  uint64_t below = (v - kOnes * 0x20) & ~v & kHighs;
  return (zeroByte(v ^ (kOnes * '"')) | zeroByte(v ^ (kOnes * '\\')) | below | (v & kHighs)) != 0;
}

// One instance serves one scan, since Document moves the entries out. The text is viewed, not
// copied, and must outlive the scanner; the entries hold offsets and copied ids.
class Scanner {
 public:
  explicit Scanner(std::string_view text)
      : p_(text.data()), begin_(text.data()), end_(text.data() + text.size()) {}

  std::optional<std::vector<LevelScanner::Entry>> Document() {
    SkipSpace();
    bool sawSections = false;
    bool ok = Object([&](std::string_view key) {
      // The number given to Value is how many objects and arrays already enclose the value: 1 in
      // the root, 3 in a section, 5 in a set, 7 in a level. It must follow the nesting, since
      // kMaxDepth is measured against it.
      if (key != "Sections") return Value(1);
      if (sawSections) return false;
      sawSections = true;
      return Array([&] { return Section(); });
    });
    SkipSpace();
    // Text left over after the root object refuses the whole resource. A root without "Sections"
    // is accepted and gives an empty list, which is a different answer from nullopt.
    if (!ok || p_ != end_) return std::nullopt;
    return std::move(entries_);
  }

 private:
  const char* p_;
  const char* begin_;
  const char* end_;
  std::vector<LevelScanner::Entry> entries_;

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool Eat(char c) {
    SkipSpace();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  // '{' members '}'; member(key) reads the value after the ':'. Escaped keys are not followed.
  template <class Member>
  bool Object(Member&& member) {
    if (!Eat('{')) return false;
    if (Eat('}')) return true;
    for (;;) {
      SkipSpace();
      std::string_view key;
      bool escaped = false;
      if (!String(key, escaped) || escaped || !Eat(':')) return false;
      SkipSpace();
      if (!member(key)) return false;
      if (Eat('}')) return true;
      if (!Eat(',')) return false;
    }
  }

  template <class Item>
  bool Array(Item&& item) {
    if (!Eat('[')) return false;
    if (Eat(']')) return true;
    for (;;) {
      SkipSpace();
      if (!item()) return false;
      if (Eat(']')) return true;
      if (!Eat(',')) return false;
    }
  }

  // A record's string fields: each at most once (the full parse keeps one of two), each a string.
  // Returns false for a repeated or non-string field; sets *isField when key is one of them.
  bool Field(std::string_view key, std::initializer_list<std::string_view> names, unsigned& seen,
             bool& isField, std::string_view* raw = nullptr, bool* escaped = nullptr) {
    // When the key is none of the names, the result is true with isField false and the value still
    // unread: the caller must pass it through Value. A name's place in the list picks its bit in
    // `seen`, so "l" is 1 and "o", the seventh, is 0x40.
    isField = false;
    unsigned bit = 1;
    for (std::string_view name : names) {
      if (key == name) {
        isField = true;
        if (seen & bit) return false;
        seen |= bit;
        std::string_view value;
        bool esc = false;
        if (!String(value, esc)) return false;
        if (raw) *raw = value;
        if (escaped) *escaped = esc;
        return true;
      }
      bit <<= 1;
    }
    return true;
  }

  bool Section() {
    unsigned seen = 0;
    return Object([&](std::string_view key) {
      if (key == "Sets") {
        // 0x100 lies above the bits Field hands out, so the list's mark cannot be mistaken for a
        // field's.
        if (seen & 0x100) return false;
        seen |= 0x100;
        return Array([&] { return Set(); });
      }
      bool isField;
      if (!Field(key, {"S"}, seen, isField)) return false;
      return isField || Value(3);
    });
  }

  bool Set() {
    unsigned seen = 0;
    return Object([&](std::string_view key) {
      if (key == "Levels") {
        if (seen & 0x100) return false;
        seen |= 0x100;
        return Array([&] { return Level(); });
      }
      bool isField;
      if (!Field(key, {"T", "S"}, seen, isField)) return false;
      return isField || Value(5);
    });
  }

  bool Level() {
    LevelScanner::Entry entry;
    // Array has skipped the blanks, so p_ stands on the record's first character. In
    // {"Sections":[{"Sets":[{"Levels":[{"l":"7"}]}]}]} the record begins at 33 and ends at 42.
    entry.begin = static_cast<size_t>(p_ - begin_);
    unsigned seen = 0;
    bool ok = Object([&](std::string_view key) {
      std::string_view raw;
      bool escaped = false;
      bool isField;
      if (!Field(key, {"l", "t", "x", "r", "c", "w", "o"}, seen, isField, &raw, &escaped)) return false;
      if (!isField) return Value(7);
      if (key != "l") return true;
      if (!escaped) {
        entry.id.assign(raw);
        return true;
      }
      // Rare: the JSON reader unescapes the checked string.
      try {
        // Widened by one byte on each side to take in the quotes; String has passed both, so they
        // lie within the text.
        entry.id = nlohmann::json::parse(std::string_view(raw.data() - 1, raw.size() + 2)).get<std::string>();
      } catch (const nlohmann::json::exception&) {
        return false;
      }
      return true;
    });
    if (!ok) return false;
    entry.end = static_cast<size_t>(p_ - begin_);
    entries_.push_back(std::move(entry));
    return true;
  }

  // Any JSON value, checked and skipped.
  bool Value(int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '"': {
        std::string_view s;
        bool escaped;
        return String(s, escaped);
      }
      case '{':
        if (depth >= kMaxDepth) return false;
        return Object([&](std::string_view) { return Value(depth + 1); });
      case '[':
        if (depth >= kMaxDepth) return false;
        return Array([&] { return Value(depth + 1); });
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        return Number();
    }
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return false;
    p_ += word.size();
    return true;
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)? ; exponents are left to the full parse.
  bool Number() {
    const char* start = p_;
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_ || !Digit(*p_)) return false;
    // After a leading 0 no further digit is taken: in 01 the cursor stops at the 1, and the caller
    // fails for want of a comma or closing bracket.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) return false;
    return static_cast<size_t>(p_ - start) <= kMaxNumberLength;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // "\uXXXX" at p_ (after the backslash and 'u'); the code unit or -1.
  int CodeUnit() {
    if (end_ - p_ < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      int h = Hex(p_[i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    p_ += 4;
    return v;
  }

  bool Escape() {
    if (p_ == end_) return false;
    char c = *p_++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't':
        return true;
      case 'u': {
        int unit = CodeUnit();
        if (unit < 0) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low surrogate alone
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
          p_ += 2;
          int low = CodeUnit();
          return low >= 0xDC00 && low <= 0xDFFF;
        }
        return true;
      }
      default:
        return false;
    }
  }

  // One UTF-8 sequence of 2 to 4 bytes at p_, as the JSON reader accepts them.
  bool Utf8() {
    auto byte = [&](int i) { return static_cast<unsigned char>(p_[i]); };
    auto in = [](unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const unsigned char b0 = byte(0);
    const ptrdiff_t left = end_ - p_;
    int n;
    // Four lead bytes narrow this range: E0 and F0 would otherwise admit overlong forms, ED the
    // surrogates, and F4 code points above U+10FFFF. C0, C1 and F5 upward match no branch and are
    // refused.
    unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
    if (in(b0, 0xC2, 0xDF)) {
      n = 2;
    } else if (b0 == 0xE0) {
      n = 3, lo = 0xA0;
    } else if (in(b0, 0xE1, 0xEC) || in(b0, 0xEE, 0xEF)) {
      n = 3;
    } else if (b0 == 0xED) {
      n = 3, hi = 0x9F;
    } else if (b0 == 0xF0) {
      n = 4, lo = 0x90;
    } else if (in(b0, 0xF1, 0xF3)) {
      n = 4;
    } else if (b0 == 0xF4) {
      n = 4, hi = 0x8F;
    } else {
      return false;
    }
    if (left < n || !in(byte(1), lo, hi)) return false;
    for (int i = 2; i < n; ++i)
      if (!in(byte(i), 0x80, 0xBF)) return false;
    p_ += n;
    return true;
  }

  // Moves p_ over string bytes that need no look: most of the text is long word lists.
  void SkipPlainBytes() {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    while (end_ - p_ >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
      // Signed: control characters and every non-ASCII byte are below ' '.
      const __m128i special = _mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), _mm_cmplt_epi8(v, space));
      const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
      if (mask != 0) {
        // Bit i of the mask stands for byte i, so the trailing zeros count the distance to the
        // first special byte. The zero test must come first, as the builtin is undefined for 0.
        p_ += __builtin_ctz(mask);
        return;
      }
      p_ += 16;
    }
#endif
    while (end_ - p_ >= 8) {
      uint64_t v;
      std::memcpy(&v, p_, 8);
      // Leaves p_ at the start of the word, not at the special byte; String then steps towards it
      // byte by byte.
      if (HasSpecialByte(v)) break;
      p_ += 8;
    }
  }

  // A string at p_; raw is its text between the quotes.
  bool String(std::string_view& raw, bool& escaped) {
    if (p_ == end_ || *p_ != '"') return false;
    const char* start = ++p_;
    escaped = false;
    for (;;) {
      SkipPlainBytes();
      if (p_ == end_) return false;
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        raw = std::string_view(start, static_cast<size_t>(p_ - start));
        ++p_;
        return true;
      }
      if (c == '\\') {
        ++p_;
        escaped = true;
        if (!Escape()) return false;
      } else if (c < 0x20) {
        return false;
      } else if (c >= 0x80) {
        if (!Utf8()) return false;
      } else {
        ++p_;
      }
    }
  }
};

}  // namespace

std::optional<std::vector<LevelScanner::Entry>> LevelScanner::Scan(std::string_view text) {
  return Scanner(text).Document();
}

}  // namespace game
