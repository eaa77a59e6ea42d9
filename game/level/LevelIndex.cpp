#include "game/level/LevelIndex.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace game {
namespace {

constexpr std::string_view kHeader = "wordwheel-level-index 1";

// Reads a line's words one at a time: "ids 1 25 1" gives "ids", then 1, 25 and 1. A level start
// parses the whole index, so this walks the bytes once and allocates nothing.
class Words {
 public:
  explicit Words(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}
  bool Word(std::string_view expected) {
    const auto n = static_cast<size_t>(end_ - p_);
    if (n < expected.size() || std::string_view(p_, expected.size()) != expected) return false;
    p_ += expected.size();
    return Separator();
  }
  // Digits only, as the tool writes them: the index is read at every first level start, so the
  // general number reader's blank and sign handling is left out.
  template <class T>
  bool Number(T& out) {
    auto [ptr, ec] = std::from_chars(p_, end_, out);
    if (ec != std::errc() || ptr == p_) return false;
    p_ = ptr;
    return Separator();
  }
  bool Done() const { return p_ == end_ && !spaceBeforeEnd_; }

 private:
  // One space between words; none after the last.
  bool Separator() {
    if (p_ == end_) return true;
    if (*p_ != ' ') return false;
    ++p_;
    spaceBeforeEnd_ = p_ == end_;
    return true;
  }
  const char* p_;
  const char* end_;
  bool spaceBeforeEnd_ = false;
};

}  // namespace

std::optional<LevelIndex> LevelIndex::Parse(std::string_view text, int resourceCount, std::string& error) {
  LevelIndex index;
  index.sizes_.reserve(static_cast<size_t>(std::max(resourceCount, 0)));
  index.runs_.reserve(index.sizes_.capacity());  // the tool writes about one run per resource
  enum class Step { Header, Count, Resources, Runs, Done } step = Step::Header;
  int lineNumber = 0;
  auto fail = [&](std::string_view what) {
    error = fmt::format("line {}: {}", lineNumber, what);
    return std::nullopt;
  };
  size_t start = 0;
  while (start < text.size()) {
    ++lineNumber;
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return fail("the last line has no end (the file is cut short)");
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.starts_with('#')) continue;
    Words w(line);
    switch (step) {
      case Step::Header:
        if (line != kHeader) return fail(fmt::format("expected \"{}\"", kHeader));
        step = Step::Count;
        break;
      case Step::Count: {
        int count = 0;
        if (!w.Word("resources") || !w.Number(count) || !w.Done() || count != resourceCount)
          return fail(fmt::format("expected \"resources {}\"", resourceCount));
        step = resourceCount > 0 ? Step::Resources : Step::Runs;
        break;
      }
      case Step::Resources: {
        int n = 0;
        size_t size = 0;
        if (!w.Word("r") || !w.Number(n) || !w.Number(size) || !w.Done())
          return fail("expected \"r <resource> <size>\"");
        if (n != static_cast<int>(index.sizes_.size()) + 1)
          return fail(fmt::format("resource {} listed where {} was due", n, index.sizes_.size() + 1));
        index.sizes_.push_back(size);
        if (n == resourceCount) step = Step::Runs;
        break;
      }
      case Step::Runs: {
        if (line.starts_with("end ")) {
          size_t closing = 0;
          if (!w.Word("end") || !w.Number(closing) || !w.Done() || closing != index.runs_.size())
            return fail(fmt::format("the closing count is not the {} runs above it", index.runs_.size()));
          step = Step::Done;
          break;
        }
        Run run;
        if (!w.Word("ids") || !w.Number(run.lo) || !w.Number(run.hi) || !w.Number(run.resource) || !w.Done())
          return fail("expected \"ids <first> <last> <resource>\" or \"end <runs>\"");
        if (run.hi < run.lo || run.resource < 1 || run.resource > resourceCount)
          return fail("a run whose last id is before its first, or a resource out of range");
        if (!index.runs_.empty() && run.lo <= index.runs_.back().hi)
          return fail("runs out of order or overlapping");
        index.runs_.push_back(run);
        break;
      }
      case Step::Done:
        return fail("text after the closing line");
    }
  }
  if (step != Step::Done) {
    ++lineNumber;
    return fail("the index ends before its closing line");
  }
  return index;
}

int LevelIndex::ResourceOf(int id) const {
  auto it = std::upper_bound(runs_.begin(), runs_.end(), id, [](int v, const Run& r) { return v < r.lo; });
  if (it == runs_.begin()) return 0;
  --it;
  return id <= it->hi ? it->resource : 0;
}

bool LevelIndex::Fits(int resource, std::string_view text) const {
  return resource >= 1 && resource <= static_cast<int>(sizes_.size()) &&
         text.size() == sizes_[static_cast<size_t>(resource - 1)];
}

}  // namespace game
