/*
 * Keeps a short list of separate rectangles that cover what changed. An added rectangle first
 * absorbs the stored ones near it; when the list is full, it merges with the cheapest partner and
 * is added again. Once the whole flag is set, adding and cutting do nothing until Reset.
 */
#include "engine/render/DamageRegion.h"

#include <algorithm>

namespace engine {

PixelRect DamageRegion::Intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect DamageRegion::Bounds(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Both axes must be close, and the comparisons are strict: with a gap of 16, rectangles 15 pixels
// apart join and those 16 apart stay separate.
bool Near(const PixelRect& a, const PixelRect& b) {
  const int g = DamageRegion::kJoinGap;
  return a.x - g < b.x + b.w && b.x - g < a.x + a.w && a.y - g < b.y + b.h && b.y - g < a.y + a.h;
}

}  // namespace

void DamageRegion::Reset() {
  rects_.clear();
  whole_ = false;
}

void DamageRegion::Add(const PixelRect& rect) {
  if (whole_ || Empty(rect)) return;
  PixelRect r = rect;
  // Joining can reach rectangles the new one did not: go on until none is near.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects_.size(); ++i)
      if (Near(rects_[i], r)) {
        r = Bounds(rects_[i], r);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
  }
  if (static_cast<int>(rects_.size()) < kMaxRects) {
    rects_.push_back(r);
    return;
  }
  // Too many: join the new one with the rectangle whose bounds with it add the least.
  size_t best = 0;
  // Whatever is still stored is not near r, so nothing overlaps and no waste is negative; -1 can
  // mean "none chosen yet".
  long long bestWaste = -1;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const long long waste = Area(Bounds(rects_[i], r)) - Area(rects_[i]) - Area(r);
    if (bestWaste < 0 || waste < bestWaste) {
      best = i;
      bestWaste = waste;
    }
  }
  const PixelRect joined = Bounds(rects_[best], r);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
  // The larger bounds may now lie near other rectangles, so they go through joining again. The
  // list is one shorter, so this call finds room and goes no deeper.
  Add(joined);
}

void DamageRegion::Add(const DamageRegion& other) {
  if (other.whole_) whole_ = true;
  if (whole_) return;
  for (const PixelRect& r : other.rects_) Add(r);
}

void DamageRegion::Limit(const PixelRect& bounds) {
  if (whole_) return;
  std::vector<PixelRect> kept;
  for (const PixelRect& r : rects_)
    if (const PixelRect cut = Intersection(r, bounds); !Empty(cut)) kept.push_back(cut);
  rects_ = std::move(kept);
}

// The whole flag is not counted: a whole region reports just its stored rectangles.
long long DamageRegion::area() const {
  long long sum = 0;
  for (const PixelRect& r : rects_) sum += Area(r);
  return sum;
}

}  // namespace engine
