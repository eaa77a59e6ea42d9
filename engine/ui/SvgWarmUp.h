#pragma once
// SvgWarmUp: makes the SVG pictures of pages not yet open while other frames are drawn, so a
// page's first opening draws from ready pictures. Each frame it prepares pictures under inactive
// objects of the canvases drawn, until a small time budget is spent (at least one picture a frame
// while any is left). The trees are looked over at once when the canvases change, else now and
// then for pictures added or changed. The first frame makes none, so a start shows it at once.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class SvgImage;

class SvgWarmUp {
 public:
  // The pop-in a page opens with grows its card up to this much over its size at rest; a picture
  // under a card parked at another scale than 1 is made that much larger, as the pop-in would.
  static constexpr float kHeadroom = 1.05f;

  // One frame's share, for pictures drawn at `outputPixelsPerUnit` output pixels a canvas unit.
  void Step(const std::vector<Canvas*>& canvases, float outputPixelsPerUnit);

 private:
  std::vector<Ref<SvgImage>> pending_;
  std::vector<Ref<Canvas>> looked_;  // the canvases pending_ was collected from
  int framesToLook_ = 0;
  bool firstFrameDone_ = false;  // the first frame shows at once: nothing is made ahead in it
};

}  // namespace engine
