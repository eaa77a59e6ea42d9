#pragma once
// DamageRegion: the parts of the output a frame changes, as a few rectangles in output pixels.
// Rectangles that overlap or nearly touch are joined into their bounds; past kMaxRects the pair
// whose bounds waste the least is joined, so drawing stays a few passes however many things move.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class DamageRegion {
 public:
  static constexpr int kMaxRects = 4;
  // Rectangles this close are one: a second pass over a sliver costs more than the sliver.
  static constexpr int kJoinGap = 16;

  void Add(const PixelRect& rect);
  void Add(const DamageRegion& other);
  // Everything: the frame is drawn in full.
  void SetWhole() { whole_ = true; }
  void Reset();
  // Cuts every rectangle to `bounds` (the output).
  void Limit(const PixelRect& bounds);

  bool whole() const { return whole_; }
  bool empty() const { return !whole_ && rects_.empty(); }
  const std::vector<PixelRect>& rects() const { return rects_; }
  long long area() const;

  // Pixel rectangle arithmetic the frame record shares.
  static bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }
  static PixelRect Intersection(const PixelRect& a, const PixelRect& b);
  static PixelRect Bounds(const PixelRect& a, const PixelRect& b);  // of two non-empty rects
  static long long Area(const PixelRect& r) { return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

 private:
  std::vector<PixelRect> rects_;  // never overlapping, never empty
  bool whole_ = false;
};

}  // namespace engine
